/*
 * Builds tweens that read and write `color`, and answers for drawing with the sorting order,
 * rectangle and alpha taken from the object's canvas, rectangle and canvas groups.
 */
#include "engine/ui/Graphic.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Tween Graphic::Fade(float to, float duration) {
    return Tweens::Float(
        this, [this] { return color.a; }, [this](float v) { color.a = Clamp01(v); }, to, duration);
}

Tween Graphic::ColorTo(Color to, float duration) {
    // Shared by both lambdas, which outlive this call. The getter stores the start colour here and
    // reports progress 0; the setter then blends all four channels from it.
    auto from = std::make_shared<Color>();
    return Tweens::Float(
        this,
        [this, from] {
            *from = color;
            return 0.0f;
        },
        [this, from, to](float t) {
            color = {Lerp(from->r, to.r, t), Lerp(from->g, to.g, t), Lerp(from->b, to.b, t), Lerp(from->a, to.a, t)};
        },
        1.0f, duration);
}

int Graphic::SortingOrder() const { return Canvas::SortingOrderOf(gameObject); }

Rect Graphic::LayoutRect() const { return RectTransform::WorldRectOf(gameObject); }

float Graphic::DrawAlpha() const { return DrawColor().a * CanvasGroup::EffectiveAlpha(gameObject); }

}  // namespace engine::ui
