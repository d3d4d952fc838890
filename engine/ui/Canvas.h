#pragma once
// The root of an interface tree. Everything below it is laid out in the 1080 x 1920 reference
// canvas (y up, origin at the lower left); the render layer scales that canvas to fit the
// window with letterboxing and draws the tree in hierarchy order (later siblings on top).
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    static constexpr Rect ReferenceRect() { return {0, 0, kReferenceWidth, kReferenceHeight}; }

    // Canvases are drawn by ascending order, then by hierarchy order.
    int sortingOrder = 0;
};

}  // namespace engine::ui
