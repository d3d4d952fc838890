#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && gameObject && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject);
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    return _pressed ? State::Pressed : State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic && gameObject) targetGraphic = gameObject->GetComponent<Graphic>();
    ApplyLook();
}

void Selectable::LateUpdate() { ApplyLook(); }

void Selectable::OnDisable() { _pressed = false; }

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) _pressed = true;
    ApplyLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyLook();
}

void Selectable::ApplyLook() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal: g->color = normalColor; break;
        case State::Pressed: g->color = pressedColor; break;
        case State::Disabled: g->color = disabledColor; break;
    }
}

}  // namespace engine::ui
