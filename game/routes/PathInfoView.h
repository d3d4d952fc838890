#pragma once
// Draws a duration marker on the map: a small rounded tag with the hours, read from the
// marker's label (which holds the text but is not drawn by the interface layer itself), in a
// dark rim so it reads over any tile.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Text.h"

class PathInfoView : public engine::Component, public engine::Drawable {
public:
    engine::Ref<engine::ui::Text> text;
    int sortingOrder = 60;

    engine::RenderLayer Layer() const override { return engine::RenderLayer::World; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(engine::RenderContext& ctx) override;
};
