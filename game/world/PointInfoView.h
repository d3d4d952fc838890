#pragma once
// Draws the point panel in the world, above the selected cell: a small card with the wood the
// cell holds and the hours of work it needs, read from the panel's two labels (which hold the
// texts but are not drawn by the interface layer themselves). The card stays inside the part of
// the screen that the top bar, the trip panel and the button row leave free: near an edge it
// slides in, and where there is no room above the cell it goes under it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Text.h"

class PointInfoView : public engine::Component, public engine::Drawable {
public:
    engine::Ref<engine::ui::Text> woodText;
    engine::Ref<engine::ui::Text> timeText;
    int sortingOrder = 100;
    // The free part of the reference canvas (y down): under the trip panel, over the buttons.
    engine::RectF safeArea{16, 262, 1048, 1388};

    engine::RenderLayer Layer() const override { return engine::RenderLayer::World; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(engine::RenderContext& ctx) override;

    // The card of that size, centred on `above` or else on `below` (canvas points), kept inside `safe`.
    static engine::RectF PlaceCard(engine::Vector2 above, engine::Vector2 below, engine::Vector2 size,
                                   const engine::RectF& safe);
};
