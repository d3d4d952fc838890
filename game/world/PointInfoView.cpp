/*
 * Lays out a two-row card at the panel object's place on the canvas, with sizes scaled by the
 * camera's pixels per unit. Draw offers one place above the cell and one below, PlaceCard picks
 * between them, and the rows are measured from the resulting corner.
 */
#include "game/world/PointInfoView.h"

#include <algorithm>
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
    // The panel sits 1.5 units above the cell; under it, the card clears the cell by a margin.
    const engine::Vector2 below{centre.x, centre.y + (1.5f + 0.55f + 0.6f) * k};
    engine::RectF card = PlaceCard(centre, below, {w, h}, safeArea);
    // The card's size and the default safe area are even, so a clamped edge is already even and
    // this rounding does not push it out.
    card.x = even(card.x);
    card.y = even(card.y);
    auto& sprites = engine::SpriteLibrary::Shared();
    if (auto panel = sprites.Get("panel_flat")) ctx.DrawSpriteCanvas(*panel, card, engine::Palette::Panel);
    engine::TextStyle style;
    style.fontSize = 0.36f * k;
    style.wrap = false;
    style.align = engine::TextAlign::Left;
    const float icon = 0.38f * k, pad = 0.12f * k;
    // Each row gets half the height inside the padding; the text starts after pad, icon and pad,
    // and stops one pad before the right edge.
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

engine::RectF PointInfoView::PlaceCard(engine::Vector2 above, engine::Vector2 below, engine::Vector2 size,
                                       const engine::RectF& safe) {
    engine::RectF card{above.x - size.x / 2, above.y - size.y / 2, size.x, size.y};
    // With y down, a smaller y is higher. For safe.y 262 and height 110, a centre at 300 puts the
    // top at 245, so the lower place is taken.
    if (card.y < safe.y) card.y = below.y - size.y / 2;
    // The inner max keeps the upper limit from falling under the lower one, which std::clamp
    // forbids; an oversized card lines up with the left or top edge.
    card.x = std::clamp(card.x, safe.x, std::max(safe.x, safe.x + safe.w - size.x));
    card.y = std::clamp(card.y, safe.y, std::max(safe.y, safe.y + safe.h - size.y));
    return card;
}
