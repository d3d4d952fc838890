#pragma once
// The paged panel's scroll view: jumps or glides to whole pages and, at the end of a swipe,
// snaps to the next page in the swipe's direction when the view moved more than `threshold` of
// its range, else back to the current page. The glide moves the position by `speed` once a
// frame, so its length depends on the frame rate. Page positions come from the number of pages
// of the PagedPanelControl on this object or above it: page p of n sits at p / (n - 1)
// horizontally and (n - 1 - p) / (n - 1) vertically (the first page at the top); a panel with a
// single page (or none) has its only position at 0.
#include "engine/core/Sequence.h"
#include "engine/ui/ScrollRect.h"

class PagedPanelControl;

class ScrollRectExtension : public engine::ui::ScrollRect {
public:
    float _lastPostinionX = 0;
    float _lastPostinionY = 0;
    int curPageNo = 0;
    float speed = 0.01f;
    float threshold = 0.07f;

    // Jumps to a page (pages past the last go to the last).
    void SendToPageFromParent(int pageNo);
    // Glides to a page.
    void SendToPage(int pageNo);
    void OnEndDrag(engine::ui::PointerEventData& e) override;

    // The positions of a page (after the clamp to the last page) for a given page count.
    static float HorizontalPosition(int page, int pageTotal);
    static float VerticalPosition(int page, int pageTotal);
    static int ClampToLast(int pageNo, int pageTotal);

private:
    engine::Sequence SendToPosition(float toValue, int direction);
    PagedPanelControl& Panel() const;
    void SetPositions(float v);
};
