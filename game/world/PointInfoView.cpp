#include "game/world/PointInfoView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteLibrary.h"

void PointInfoView::Draw(engine::RenderContext& ctx) {
    const engine::Vector3 at = gameObject->GetPosition();
    const float k = ctx.camera.PixelsPerUnit();
    const engine::Vector2 centre = ctx.camera.WorldToCanvas(at.xy());
    // Whole output pixels at the usual scale, so the card's slices meet without a seam.
    auto even = [](float v) { return 2 * std::round(v / 2); };
    const float w = even(1.7f * k), h = even(1.1f * k);
    const engine::RectF card{even(centre.x - w / 2), even(centre.y - h / 2), w, h};
    auto& sprites = engine::SpriteLibrary::Shared();
    if (auto panel = sprites.Get("panel_flat")) ctx.DrawSpriteCanvas(*panel, card, engine::Palette::Panel);
    engine::TextStyle style;
    style.fontSize = 0.36f * k;
    style.wrap = false;
    style.align = engine::TextAlign::Left;
    const float icon = 0.38f * k, pad = 0.12f * k;
    auto line = [&](int row, const char* iconName, const std::string& text) {
        const float y = card.y + pad + row * (h - 2 * pad) / 2;
        const float lineH = (h - 2 * pad) / 2;
        if (auto s = sprites.Get(iconName))
            ctx.DrawSpriteCanvas(*s, {card.x + pad, y + (lineH - icon) / 2, icon, icon});
        ctx.DrawTextCanvas(text, {card.x + 2 * pad + icon, y, w - 3 * pad - icon, lineH}, style);
    };
    line(0, "icon_wood", woodText ? woodText->text : "");
    line(1, "", (timeText ? timeText->text : "") + " h");
}
