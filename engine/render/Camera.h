#pragma once
// The orthographic 2D camera that maps world space (units, y up) onto the reference canvas.
// A Camera component on an object looks at that object's world position; `orthographicSize` is
// half the visible height in world units, and the visible width follows the canvas aspect
// (9:16). The renderer and the pointer input use the main camera: the first active, enabled
// Camera in the scene.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CanvasTransform.h"

namespace engine {

class Scene;

// The camera as a plain value, for the maths (and for drawing without a scene).
struct CameraView {
    Vector2 center{};
    float orthographicSize = 5;

    // Canvas pixels per world unit.
    float PixelsPerUnit() const { return kReferenceHeight / (2 * orthographicSize); }
    Vector2 WorldToCanvas(Vector2 world) const;
    Vector2 CanvasToWorld(Vector2 canvas) const;
    // Visible world rectangle as (minX, minY, width, height), y up.
    RectF WorldBounds() const;

    // The view that shows the world rectangle `world` ((minX, minY, width, height), y up) as
    // large as it fits into `area` (canvas pixels, y down), centred in it.
    static CameraView Fitting(RectF world, RectF area);
};

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Hex(0x2E3A48);

    CameraView View() const;
    Vector2 WorldToCanvas(Vector2 world) const { return View().WorldToCanvas(world); }
    Vector2 CanvasToWorld(Vector2 canvas) const { return View().CanvasToWorld(canvas); }

    // The main camera of a scene (the current one by default), or nullptr.
    static Camera* Main(const Scene* scene = nullptr);
    // The main camera's view, or a default view at the origin when there is none.
    static CameraView MainView(const Scene* scene = nullptr);
};

}  // namespace engine
