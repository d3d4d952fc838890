#pragma once
// Draws the point panel in the world, above the selected cell: a small card with the wood the
// cell holds and the hours of work it needs, read from the panel's two labels (which hold the
// texts but are not drawn by the interface layer themselves).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Text.h"

class PointInfoView : public engine::Component, public engine::Drawable {
public:
    engine::Ref<engine::ui::Text> woodText;
    engine::Ref<engine::ui::Text> timeText;
    int sortingOrder = 100;

    engine::RenderLayer Layer() const override { return engine::RenderLayer::World; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(engine::RenderContext& ctx) override;
};
