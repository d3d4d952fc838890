/*
 * Converts between world units and canvas pixels, and finds the camera that supplies the view.
 * Both axes share one scale, and y is flipped because world y runs up and canvas y down. MainView
 * copies the chosen camera's position and size into a CameraView, so a view already taken does not
 * follow later changes.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Vector2 CameraView::WorldToCanvas(Vector2 world) const {
    float ppu = PixelsPerUnit();
    return {kReferenceWidth * 0.5f + (world.x - center.x) * ppu, kReferenceHeight * 0.5f - (world.y - center.y) * ppu};
}

Vector2 CameraView::CanvasToWorld(Vector2 canvas) const {
    float ppu = PixelsPerUnit();
    return {center.x + (canvas.x - kReferenceWidth * 0.5f) / ppu,
            center.y - (canvas.y - kReferenceHeight * 0.5f) / ppu};
}

RectF CameraView::WorldBounds() const {
    float ppu = PixelsPerUnit();
    float w = kReferenceWidth / ppu, h = kReferenceHeight / ppu;
    return {center.x - w * 0.5f, center.y - h * 0.5f, w, h};
}

CameraView CameraView::Fitting(RectF world, RectF area) {
    CameraView v;
    if (world.w <= 0 || world.h <= 0 || area.w <= 0 || area.h <= 0) return v;
    const float ppu = std::min(area.w / world.w, area.h / world.h);
    // Inverts PixelsPerUnit: a 10 by 10 world in a 1080 by 960 area gives min(108, 96) = 96 pixels
    // per unit, so the size is 1920 / 192 = 10.
    v.orthographicSize = kReferenceHeight / (2 * ppu);
    // The world rectangle's middle goes to the area's middle; canvas y runs down, world y up.
    const Vector2 areaMid{area.x + area.w / 2, area.y + area.h / 2};
    v.center = {world.x + world.w / 2 - (areaMid.x - kReferenceWidth / 2) / ppu,
                world.y + world.h / 2 + (areaMid.y - kReferenceHeight / 2) / ppu};
    return v;
}

CameraView Camera::View() const {
    CameraView v;
    // PixelsPerUnit divides by this size, so zero, negative and NaN values are replaced by a tiny
    // positive one.
    v.orthographicSize = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    if (gameObject) v.center = gameObject->GetPosition().xy();
    return v;
}

namespace {
// The first active camera in hierarchy order; asked every frame, so it stops at the first.
Camera* FirstActiveCamera(const GameObject& obj) {
    // An inactive object ends the search of its whole subtree, while a disabled camera only passes
    // the search on to the children.
    if (!obj.activeInHierarchy()) return nullptr;
    for (auto* c : obj.GetComponents<Camera>())
        if (c->isActiveAndEnabled()) return c;
    for (auto& ch : obj.children())
        if (auto* c = FirstActiveCamera(*ch)) return c;
    return nullptr;
}
}  // namespace

Camera* Camera::Main(const Scene* scene) {
    if (!scene) scene = Scene::Current();
    if (!scene) return nullptr;
    for (auto& r : scene->roots())
        if (auto* c = FirstActiveCamera(*r)) return c;
    return nullptr;
}

CameraView Camera::MainView(const Scene* scene) {
    if (auto* c = Main(scene)) return c->View();
    return CameraView{};
}

}  // namespace engine
