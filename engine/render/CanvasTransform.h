#pragma once
// The interface is laid out on a fixed reference canvas of 1080 x 1920 pixels (origin at the top
// left, y down). CanvasTransform scales that canvas to fit an output of any size, keeping its
// aspect and centring it (letterbox bars on the sides or at the top and bottom).
#include "engine/core/Math.h"

namespace engine {

// A rectangle in pixels (canvas or output), origin at the top left, y down.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool operator==(const RectF&) const = default;
};

inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;

struct CanvasTransform {
    float scale = 0.5f;  // output pixels per canvas pixel
    Vector2 offset{};    // output position of the canvas's top left corner
    Vector2 output{540, 960};

    // Fits the reference canvas into an output of w x h pixels.
    static CanvasTransform Fit(float outputWidth, float outputHeight);

    Vector2 CanvasToScreen(Vector2 canvas) const { return {offset.x + canvas.x * scale, offset.y + canvas.y * scale}; }
    Vector2 ScreenToCanvas(Vector2 screen) const;
    RectF CanvasRectToScreen(RectF r) const {
        return {offset.x + r.x * scale, offset.y + r.y * scale, r.w * scale, r.h * scale};
    }
    // The part of the output the canvas covers (outside it are the bars).
    RectF Viewport() const { return {offset.x, offset.y, kReferenceWidth * scale, kReferenceHeight * scale}; }
    // True when an output point lies on the canvas rather than on a bar.
    bool OnCanvas(Vector2 screen) const { return Viewport().Contains(screen); }
};

}  // namespace engine
