#pragma once
// A debugging aid that logs where the pointer is: in every frame in which the primary pointer
// is held, "World position = " with the pointer's screen position (layout points of the
// reference canvas, z 0), then "In canvas position = " with that point in the local
// coordinates of m_parent (from its pivot). No object of the game carries it.
//
// The interface is drawn over the world in the same way for every canvas mode, so `camera`
// does not change the conversion; it and `canvas` are kept as the scene sets them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class MousePointerClicker : public engine::Component {
public:
    engine::Ref<engine::ui::Canvas> canvas;  // not read
    engine::Ref<engine::ui::RectTransform> m_parent;
    engine::Ref<engine::Camera> camera;

    void Update() override;

private:
    bool _warnedNoParent = false;
};
