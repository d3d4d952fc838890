/*
 * Picks the face's sprite name from the button's state after the frame's updates; a state outside
 * the three cases leaves the sprite unchanged.
 */
#include "game/ui/ButtonLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void ButtonLook::LateUpdate() {
    if (!button || !face) return;
    switch (button->CurrentState()) {
        case engine::ui::Selectable::State::Normal: face->sprite = normalSprite; break;
        case engine::ui::Selectable::State::Pressed: face->sprite = pressedSprite; break;
        case engine::ui::Selectable::State::Disabled: face->sprite = disabledSprite; break;
    }
}
