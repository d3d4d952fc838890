#include "engine/ui/ScrollRect.h"

#include "engine/ui/Canvas.h"

namespace engine::ui {

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    _h = v;
    UpdateContent();
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    _v = v;
    UpdateContent();
}

void ScrollRect::UpdateContent() {
    auto* c = content.get();
    auto* view = gameObject ? gameObject->GetComponent<RectTransform>() : nullptr;
    if (!c || !view) return;
    Rect vr = view->WorldRect();
    Rect cr = c->WorldRect();
    float spareX = cr.width - vr.width;
    float spareY = cr.height - vr.height;
    // Moves the content so that its left edge sits spareX * h left of the viewport's left edge
    // and its bottom edge spareY * v below the viewport's bottom edge.
    Vector2 shift{0, 0};
    if (spareX > 0) shift.x = (vr.x - spareX * _h) - cr.x;
    if (spareY > 0) shift.y = (vr.y - spareY * _v) - cr.y;
    if (shift.x != 0 || shift.y != 0) {
        Vector2 ap = c->anchoredPosition();
        c->SetAnchoredPosition({ap.x + shift.x, ap.y + shift.y});
    }
}

void ScrollRect::OnBeginDrag(PointerEventData&) { _dragging = true; }

void ScrollRect::OnDrag(PointerEventData& e) {
    auto* c = content.get();
    auto* view = gameObject ? gameObject->GetComponent<RectTransform>() : nullptr;
    if (!c || !view) return;
    Rect vr = view->WorldRect();
    Rect cr = c->WorldRect();
    float spareX = cr.width - vr.width;
    float spareY = cr.height - vr.height;
    // Dragging the content right shows more of its left end: the position falls.
    if (horizontal && spareX > 0) _h = Clamp01(_h - e.delta.x / spareX);
    if (vertical && spareY > 0) _v = Clamp01(_v - e.delta.y / spareY);
    UpdateContent();
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

bool ScrollRect::RenderClipRect(RectF& canvasRect) const {
    auto* view = gameObject ? gameObject->GetComponent<RectTransform>() : nullptr;
    if (!clip || !view) return false;
    canvasRect = Canvas::ToPixels(view->WorldRect());
    return true;
}

void ScrollRect::LateUpdate() { UpdateContent(); }

}  // namespace engine::ui
