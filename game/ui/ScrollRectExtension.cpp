/*
 * Turns page numbers into normalized scroll positions and moves the view to them.
 * SendToPageFromParent sets the position at once, while SendToPage starts a SendToPosition
 * sequence that walks there. Both record the page and its resting position, and OnEndDrag measures
 * the next swipe against that record. A swipe goes out through the panel's own SendToPage rather
 * than moving the view directly.
 */
#include "game/ui/ScrollRectExtension.h"

#include <cmath>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/ui/PagedPanelControl.h"

// Bounds the upper end only: with 5 pages, 7 becomes 4, but a negative number comes back
// unchanged.
int ScrollRectExtension::ClampToLast(int pageNo, int pageTotal) {
    int last = pageTotal - 1;
    return pageNo > last ? pageTotal - 1 : pageNo;
}

float ScrollRectExtension::HorizontalPosition(int page, int pageTotal) {
    int last = pageTotal - 1;
    // One page (or none) has nowhere to scroll: its only position is 0.
    if (last <= 0) return 0;
    // The casts matter: page 1 of 5 gives 1 / 4 = 0.25, where integer division would give 0.
    return static_cast<float>(page) / static_cast<float>(last);
}

float ScrollRectExtension::VerticalPosition(int page, int pageTotal) {
    int last = pageTotal - 1;
    if (last <= 0) return 0;
    return static_cast<float>(last - page) / static_cast<float>(last);
}

// Takes the nearest panel, starting with this object itself. OnEndDrag has no catch around this
// call, so a failure there reaches its caller.
PagedPanelControl& ScrollRectExtension::Panel() const {
    for (engine::GameObject* o = gameObject; o; o = o->parent())
        if (auto* p = o->GetComponent<PagedPanelControl>()) return *p;
    throw engine::NullReference("no PagedPanelControl on the scroll view or above it");
}

void ScrollRectExtension::SetPositions(float v) {
    if (horizontal) SetHorizontalNormalizedPosition(v);
    if (vertical) SetVerticalNormalizedPosition(v);
}

void ScrollRectExtension::SendToPageFromParent(int pageNo) {
    try {
        int n = static_cast<int>(Panel().pages.size());
        int p = ClampToLast(pageNo, n);
        if (vertical) {
            _lastPostinionY = VerticalPosition(p, n);
            SetVerticalNormalizedPosition(_lastPostinionY);
        } else {
            _lastPostinionX = HorizontalPosition(p, n);
            SetHorizontalNormalizedPosition(_lastPostinionX);
        }
        curPageNo = p;
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("SendToPageFromParent error =") + e.what());
    }
}

void ScrollRectExtension::SendToPage(int pageNo) {
    try {
        int n = static_cast<int>(Panel().pages.size());
        int p = ClampToLast(pageNo, n);
        // Compares with the page being left, so curPageNo may change only after this line. Staying
        // on the same page counts as -1.
        int direction = p < curPageNo ? 1 : -1;
        float target;
        if (vertical) {
            target = VerticalPosition(p, n);
            _lastPostinionY = target;
        } else {
            target = HorizontalPosition(p, n);
            _lastPostinionX = target;
        }
        StartSequence(SendToPosition(target, direction));
        curPageNo = p;
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("SendToPage error =") + e.what());
    }
}

engine::Sequence ScrollRectExtension::SendToPosition(float toValue, int direction) {
    float i;
    if (horizontal) {
        i = horizontalNormalizedPosition();
    } else {
        i = verticalNormalizedPosition();
        // Vertical positions fall as page numbers rise, so the sign flips. From page 0 to page 2
        // of 5 the position goes from 1 down to 0.5, and -1 becomes 1, the counting-down branch.
        direction = -direction;
    }
    if (direction == -1) {
        while (i <= toValue) {
            SetPositions(i);
            co_await engine::Wait(0.0001f);
            i += speed;
        }
    } else {
        while (i >= toValue) {
            SetPositions(i);
            co_await engine::Wait(0.0001f);
            i -= speed;
        }
    }
    // Steps of `speed` seldom add up to the exact target; this closes the remainder.
    SetPositions(toValue);
}

void ScrollRectExtension::OnEndDrag(engine::ui::PointerEventData& e) {
    PagedPanelControl& panel = Panel();
    float delta = 0;
    int step = -1;
    if (horizontal) {
        delta = _lastPostinionX - horizontalNormalizedPosition();
        // On page 1 of 5, resting at 0.25 and released at 0.35, delta is -0.10: beyond the 0.07
        // threshold, so the step is +1 and the target page 2.
        step = delta > 0 ? -1 : 1;
    } else if (vertical) {
        delta = _lastPostinionY - verticalNormalizedPosition();
        step = delta > 0 ? 1 : -1;
    }
    int target = curPageNo;
    if (std::fabs(delta) > threshold) {
        // An unset page count would send the view to page -1: the pages built so far count then.
        int count = panel.pageCount > 0 ? panel.pageCount : static_cast<int>(panel.pages.size());
        target = curPageNo + step;
        if (target > count - 1) target = count - 1;
        if (target < 0) target = 0;
    }
    panel.SendToPage(target);
    ScrollRect::OnEndDrag(e);
}
