/*
 * Draws the marker's hours as a tag centred on its object's map position. The sizes are world
 * lengths times k, the canvas pixels per world unit, so the tag scales with the camera's zoom.
 * Nothing is drawn while the label is empty.
 */
#include "game/routes/PathInfoView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextRenderer.h"

engine::TextStyle PathInfoView::Style(float k) {
    engine::TextStyle style;
    style.fontSize = 0.28f * k;
    style.wrap = false;
    style.bold = true;
    style.color = engine::Palette::Cream;
    return style;
}

// At k = 100 a text 30 wide needs 62, so the tag keeps its least width of 72; a text 60 wide gives
// 92. The height is 40 in both cases.
engine::RectF PathInfoView::Tag(engine::Vector2 centre, float k, const std::string& shown) {
    const float textWidth = engine::TextRenderer::Shared().Measure(shown, Style(k)).x;
    const float w = std::max(0.72f * k, textWidth + 0.32f * k), h = 0.4f * k;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

void PathInfoView::Draw(engine::RenderContext& ctx) {
    if (!text || text->text.empty()) return;
    const float k = ctx.camera.PixelsPerUnit();
    const engine::Vector2 centre = ctx.camera.WorldToCanvas(gameObject->GetPosition().xy());
    const std::string shown = Shown(text->text);
    const engine::RectF tag = Tag(centre, k, shown);
    // A dark rim keeps the orange tag apart from what it lies on, the orange camp tents too.
    const float rim = 0.05f * k;
    const engine::RectF outline{tag.x - rim, tag.y - rim, tag.w + 2 * rim, tag.h + 2 * rim};
    // The outline goes first, so that the tag covers all of it but the rim.
    if (auto panel = engine::SpriteLibrary::Shared().Get("panel_flat")) {
        ctx.DrawSpriteCanvas(*panel, outline, engine::Palette::Ink);
        ctx.DrawSpriteCanvas(*panel, tag, engine::Palette::Accent);
    } else {
        ctx.FillRectCanvas(outline, engine::Palette::Ink);
        ctx.FillRectCanvas(tag, engine::Palette::Accent);
    }
    ctx.DrawTextCanvas(shown, tag, Style(k));
}
