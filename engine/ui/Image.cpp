/*
 * Draws the sprite in the pixel form of the layout rectangle, or a plain coloured rectangle when
 * there is none to draw.
 */
#include "engine/ui/Image.h"

#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void Image::Draw(RenderContext& ctx) {
    RectF r = Canvas::ToPixels(LayoutRect());
    Color c = DrawColor();
    if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
    SpritePtr s = sprite.empty() ? nullptr : SpriteLibrary::Shared().Get(sprite);
    if (!s) {
        ctx.FillRectCanvas(r, c);
        return;
    }
    if (preserveAspect && s->width() > 0 && s->height() > 0) {
        // The smaller ratio keeps both sides inside: a 100x50 sprite in 200x200 gets k = 2, so
        // 200x100, centred vertically.
        float k = std::min(r.w / s->width(), r.h / s->height());
        float w = s->width() * k, h = s->height() * k;
        r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
    ctx.DrawSpriteCanvas(*s, r, c);
}

}  // namespace engine::ui
