/*
 * Sends pointer clicks and presses from code through Press, so the interactable check is made in
 * one place before onClick is raised.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) { Press(); }

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

std::string Button::Caption() const {
    if (!gameObject) return {};
    auto* t = gameObject->GetComponentInChildren<Text>(false);
    return t ? t->VisibleText() : std::string{};
}

}  // namespace engine::ui
