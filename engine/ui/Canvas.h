#pragma once
// The root of an interface tree. Everything below it is laid out in the 1080 x 1920 reference
// canvas (y up, origin at the lower left); the render layer scales that canvas to fit the
// window with letterboxing and draws the tree in hierarchy order (later siblings on top).
// The render layer and its input queue count canvas pixels from the top (y down); the
// conversions below cross between the two.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTransform.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    static constexpr Rect ReferenceRect() { return {0, 0, kReferenceWidth, kReferenceHeight}; }

    // Canvases are drawn by ascending order, then by hierarchy order.
    int sortingOrder = 0;

    // Recorded for scene set-up code; every mode is drawn the same way, over the world, fitted
    // to the window.
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;

    // A layout rectangle as render-layer canvas pixels, and back.
    static constexpr RectF ToPixels(Rect r) { return {r.x, kReferenceHeight - r.yMax(), r.width, r.height}; }
    static constexpr Rect FromPixels(RectF r) { return {r.x, kReferenceHeight - r.y - r.h, r.w, r.h}; }
    // A layout point as render-layer canvas pixels, and back (the same flip both ways).
    static constexpr Vector2 ToPixels(Vector2 p) { return {p.x, kReferenceHeight - p.y}; }
    static constexpr Vector2 FromPixels(Vector2 p) { return {p.x, kReferenceHeight - p.y}; }
    // The sorting order of the nearest canvas at or above the object (0 when none).
    static int SortingOrderOf(const GameObject* obj);
};

}  // namespace engine::ui
