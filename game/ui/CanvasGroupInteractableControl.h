#pragma once
// Dims a button while it cannot be pressed: every frame its object's canvas group is at full
// alpha while the button is interactable and at half alpha while it is not.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

class CanvasGroupInteractableControl : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
};
