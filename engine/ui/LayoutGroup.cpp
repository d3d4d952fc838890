/*
 * Places active children one after another by rewriting their anchors, pivot and position. It
 * first measures the block along its axis, then optionally resizes the group to it, and only then
 * reads the group's rectangle to align and place. Sizes come from each child's sizeDelta, and
 * nothing is kept between runs, so a repeated call starts afresh.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// 0 for left/top, 0.5 for centre, 1 for right/bottom.
float AlignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1;
        default: return 0;
    }
}
float AlignY(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return 1;
        default: return 0;
    }
}
}  // namespace

void LayoutGroup::Apply() {
    auto* self = gameObject ? gameObject->GetComponent<RectTransform>() : nullptr;
    if (!self) return;
    std::vector<RectTransform*> kids;
    for (auto& ch : gameObject->children())
        if (ch->activeSelf())
            if (auto* rt = ch->GetComponent<RectTransform>()) kids.push_back(rt);

    float along = 0, cross = 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = kids[i]->sizeDelta;
        // Spacing goes before each child but the first: three children of 50 with spacing 10 take
        // 170.
        along += (_horizontal ? s.x : s.y) + (i ? spacing : 0);
        cross = std::max(cross, _horizontal ? s.y : s.x);
    }
    if (fitToChildren) {
        float need = along + (_horizontal ? padding.left + padding.right : padding.top + padding.bottom);
        // Fitting needs a fixed size on that axis: no stretching anchors there.
        if (_horizontal) {
            self->anchorMax.x = self->anchorMin.x;
            self->sizeDelta.x = need;
        } else {
            self->anchorMax.y = self->anchorMin.y;
            self->sizeDelta.y = need;
        }
    }
    // Read after the fit, since the inner size and the alignment offset depend on the new size.
    Rect r = self->WorldRect();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    // Children are placed from the group's upper-left corner, in units below / right of it.
    float startAlong =
        _horizontal ? (innerW - along) * AlignX(childAlignment) : (innerH - along) * AlignY(childAlignment);
    // With 300 inside and a block of 200, centring starts at 50. A block longer than the inside
    // would give a negative start, so it is held at 0 and overflows only at the far end.
    float pos = std::max(0.0f, startAlong);
    for (auto* k : kids) {
        if (childControlCross) {
            if (_horizontal)
                k->sizeDelta.y = innerH;
            else
                k->sizeDelta.x = innerW;
        }
        Vector2 s = k->sizeDelta;
        // With both anchors on one point, sizeDelta is the child's true size, and its position is
        // the offset between the two upper-left corners.
        k->anchorMin = k->anchorMax = {0, 1};
        k->pivot = {0, 1};
        float x, y;
        if (_horizontal) {
            x = padding.left + pos;
            y = padding.top + (innerH - s.y) * AlignY(childAlignment);
            pos += s.x + spacing;
        } else {
            x = padding.left + (innerW - s.x) * AlignX(childAlignment);
            y = padding.top + pos;
            pos += s.y + spacing;
        }
        // Offsets were counted downwards but the canvas has y up, hence the minus.
        k->SetAnchoredPosition({x, -y});
    }
}

}  // namespace engine::ui
