#pragma once
// Lays out the active children (those with a RectTransform) of its object in a row or a column,
// with padding, spacing and an alignment of the whole block. Children keep their sizes unless
// the group controls them; fitToChildren grows the group's own rectangle along its axis to hold
// them (as a content panel of a scroll view needs). Applied every LateUpdate and on demand.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Stretch children across the other axis (a column's width, a row's height).
    bool childControlCross = false;
    bool fitToChildren = false;

    void LateUpdate() override { Apply(); }
    void Apply();

protected:
    explicit LayoutGroup(bool horizontalAxis) : _horizontal(horizontalAxis) {}

private:
    bool _horizontal;
};

}  // namespace engine::ui
