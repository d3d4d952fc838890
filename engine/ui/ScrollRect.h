#pragma once
// A scroll view: its own rectangle is the viewport, `content` is moved inside it by dragging.
// The normalized positions run from 0 to 1: horizontally 0 shows the content's left end and 1
// its right end; vertically 0 shows the bottom and 1 the top. They are kept as set even when
// the content does not overflow (then the content just does not move). The drag handlers are
// virtual so that a derived view can snap on the end of a drag and then call the base.
#include "engine/render/Drawable.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public RenderClip {
public:
    Ref<RectTransform> content;
    // Draw the content only inside the viewport.
    bool clip = true;
    bool RenderClipRect(RectF& canvasRect) const override;
    bool horizontal = true;
    bool vertical = true;

    float horizontalNormalizedPosition() const { return _h; }
    float verticalNormalizedPosition() const { return _v; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    Vector2 normalizedPosition() const { return {_h, _v}; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

    // Places the content for the current normalized positions.
    void UpdateContent();
    bool dragging() const { return _dragging; }

private:
    float _h = 0, _v = 1;
    bool _dragging = false;
};

}  // namespace engine::ui
