#pragma once
// Receives the pointer clicks that reach the ground object (no interface element took them)
// and passes the world point under the pointer to the ground's tap handler.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

class GroundControl;

class UserPointerControl : public engine::Component,
                           public engine::ui::IPointerClickHandler,
                           public engine::ui::IPointerDownHandler {
public:
    engine::Ref<GroundControl> ground;

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnPointerDown(engine::ui::PointerEventData&) override {}
};
