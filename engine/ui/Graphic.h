#pragma once
// Base of everything the interface draws (images, labels): a colour multiplied into the drawing
// and whether the pointer can hit it. The render layer draws graphics with the alpha of their
// canvas groups already applied.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Graphic : public Component, public Drawable {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // The state tint of a control drawn through this graphic (normal, pressed, disabled); it
    // multiplies `color` when drawn and never changes it, so code may set `color` freely.
    Color tint{1, 1, 1, 1};
    // color times tint, as drawn (before the canvas groups' alpha).
    Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

    RenderLayer Layer() const override { return RenderLayer::Interface; }
    int SortingOrder() const override;
    // The object's layout rectangle (the parent's when it has none).
    Rect LayoutRect() const;

    // A tween of the colour's alpha.
    Tween Fade(float to, float duration);
    Tween ColorTo(Color to, float duration);
    // The alpha it is drawn with: its own, its tint's and its canvas groups'.
    float DrawAlpha() const;
};

}  // namespace engine::ui
