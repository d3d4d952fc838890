#pragma once
// Base of everything the interface draws (images, labels): a colour multiplied into the drawing
// and whether the pointer can hit it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // A tween of the colour's alpha.
    Tween Fade(float to, float duration);
    Tween ColorTo(Color to, float duration);
    // The alpha it is drawn with: its own times its canvas groups'.
    float DrawAlpha() const;
};

}  // namespace engine::ui
