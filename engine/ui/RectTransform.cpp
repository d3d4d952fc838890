/*
 * Computes rectangles on demand by climbing the hierarchy: WorldRect asks ParentRect, which goes
 * through WorldRectOf to the nearest ancestor with a RectTransform and calls its WorldRect in
 * turn. The climb ends at a canvas or when no such ancestor is left, both giving the reference
 * rectangle. Nothing is cached, so a changed parent shows in the next query, and each query costs
 * the whole climb.
 */
#include "engine/ui/RectTransform.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

Vector2 RectTransform::anchoredPosition() const { return gameObject ? gameObject->localPosition.xy() : Vector2{}; }

void RectTransform::SetAnchoredPosition(Vector2 p) {
    if (!gameObject) return;
    // Only x and y are written, so the object's z survives.
    gameObject->localPosition.x = p.x;
    gameObject->localPosition.y = p.y;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    // Sharing the anchor as pivot makes position an inset from that point: anchor {1, 1} with
    // position {-10, -10} leaves 10 units to the parent's top and right edges.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

RectTransform* RectTransform::Of(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* rt = o->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Rect RectTransform::WorldRectOf(const GameObject* obj) {
    if (auto* rt = Of(obj)) return rt->WorldRect();
    return Canvas::ReferenceRect();
}

Rect RectTransform::ParentRect() const {
    if (!gameObject) return Canvas::ReferenceRect();
    // A canvas is the root of its tree: it fills the reference canvas.
    if (gameObject->GetComponent<Canvas>()) return Canvas::ReferenceRect();
    return WorldRectOf(gameObject->parent());
}

Rect RectTransform::WorldRect() const {
    if (gameObject && gameObject->GetComponent<Canvas>()) return Canvas::ReferenceRect();
    Rect p = ParentRect();
    Vector2 a0{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    Vector2 a1{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    // Anchors {0, 0} to {1, 1} in a 200x100 parent with sizeDelta {-20, -20} give 180x80; a
    // centred pivot then leaves a margin of 10 all round.
    Vector2 size{a1.x - a0.x + sizeDelta.x, a1.y - a0.y + sizeDelta.y};
    Vector2 ap = anchoredPosition();
    Vector2 pivotPoint{Lerp(a0.x, a1.x, pivot.x) + ap.x, Lerp(a0.y, a1.y, pivot.y) + ap.y};
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    Rect w = WorldRect();
    return {-w.width * pivot.x, -w.height * pivot.y, w.width, w.height};
}

Vector2 RectTransform::CanvasPosition() const {
    Rect w = WorldRect();
    return {w.x + w.width * pivot.x, w.y + w.height * pivot.y};
}

void RectTransform::SetCanvasPosition(Vector2 p) {
    Vector2 now = CanvasPosition();
    Vector2 ap = anchoredPosition();
    // Moves by the difference, so anchors need not be known: from 120 to 150 adds 30 to the
    // anchored x.
    SetAnchoredPosition({ap.x + (p.x - now.x), ap.y + (p.y - now.y)});
}

Tween RectTransform::MoveCanvasX(float x, float duration) {
    return Tweens::Float(
        gameObject, [this] { return CanvasPosition().x; },
        [this](float v) {
            // The other coordinate is read anew on each step, so an X and a Y tween can run
            // together.
            SetCanvasPosition({v, CanvasPosition().y});
        },
        x, duration);
}

Tween RectTransform::MoveCanvasY(float y, float duration) {
    return Tweens::Float(
        gameObject, [this] { return CanvasPosition().y; },
        [this](float v) {
            SetCanvasPosition({CanvasPosition().x, v});
        },
        y, duration);
}

}  // namespace engine::ui
