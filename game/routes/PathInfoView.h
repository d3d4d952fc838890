#pragma once
// Draws a duration marker on the map: a small rounded tag with the hours, read from the
// marker's label (which holds the text but is not drawn by the interface layer itself), in a
// dark rim so it reads over any tile.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Text.h"

class PathInfoView : public engine::Component, public engine::Drawable {
public:
    engine::Ref<engine::ui::Text> text;
    int sortingOrder = 60;

    engine::RenderLayer Layer() const override { return engine::RenderLayer::World; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(engine::RenderContext& ctx) override;

    // What the tag reads for the label's hours.
    static std::string Shown(const std::string& hours) { return hours + "h"; }
    // The tag's style at k canvas pixels per world unit.
    static engine::TextStyle Style(float k);
    // The tag around the centre: its usual size, widened when the hours need more room
    // (hours with decimals, such as 12.35, come from a faster hero).
    static engine::RectF Tag(engine::Vector2 centre, float k, const std::string& shown);
};
