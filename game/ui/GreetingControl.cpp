/*
 * Binds the button on waking, so its link must be set before then.
 */
#include "game/ui/GreetingControl.h"

#include "engine/core/GameObject.h"

void GreetingControl::Awake() { button->onClick.AddListener(this, &GreetingControl::ButtonClicked); }

void GreetingControl::ButtonClicked() { gameObject->SetActive(false); }
