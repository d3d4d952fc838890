#pragma once
// The rectangle of an interface object, laid out in its parent's rectangle (the nearest ancestor
// with a RectTransform, else the reference canvas):
//   anchor corners  = parent.min + parent.size * anchorMin / anchorMax
//   size            = (anchor max corner - anchor min corner) + sizeDelta
//   pivot point     = lerp(anchor min corner, anchor max corner, pivot) + anchoredPosition
//   rect            = the rectangle of that size placed so that the pivot sits on the pivot point
// anchoredPosition is the object's localPosition (x, y), so the local-move tweens move it.
// Scale is not applied to rectangles.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);

    // Anchors at the parent's corners, no offsets: the rectangle fills the parent.
    void Stretch();
    // A fixed-size rectangle anchored at one point of the parent (pivot at the same point).
    void Place(Vector2 anchor, Vector2 position, Vector2 size);

    // The rectangle in reference canvas units.
    Rect WorldRect() const;
    // The rectangle relative to the pivot point (what Unity calls the local rect).
    Rect rect() const;
    // The pivot point in reference canvas units; setting it moves anchoredPosition.
    Vector2 CanvasPosition() const;
    void SetCanvasPosition(Vector2 p);
    bool Contains(Vector2 canvasPoint) const { return WorldRect().Contains(canvasPoint); }

    // Tweens of the pivot point's canvas coordinates (dragging a strip to the finger).
    Tween MoveCanvasX(float x, float duration);
    Tween MoveCanvasY(float y, float duration);

    // The rectangle the object is laid out in.
    Rect ParentRect() const;
    // The RectTransform of the object or its nearest ancestor.
    static RectTransform* Of(const GameObject* obj);
    // The object's rectangle, or the parent's (and so on up), or the reference canvas.
    static Rect WorldRectOf(const GameObject* obj);
};

}  // namespace engine::ui
