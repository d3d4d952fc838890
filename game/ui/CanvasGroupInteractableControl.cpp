/*
 * Looks both components up once at start, then sets the alpha each frame; both must sit on this
 * object.
 */
#include "game/ui/CanvasGroupInteractableControl.h"

#include "engine/core/GameObject.h"

void CanvasGroupInteractableControl::Start() {
    button = gameObject->GetComponent<engine::ui::Button>();
    canvasGroup = gameObject->GetComponent<engine::ui::CanvasGroup>();
}

void CanvasGroupInteractableControl::Update() { canvasGroup->SetAlpha(button->interactable ? 1.0f : 0.5f); }
