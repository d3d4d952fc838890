/*
 * Hooks the button at start; each click then reads `type` and the sound manager afresh, so later
 * changes apply.
 */
#include "game/ui/SoundItem.h"

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/ui/SoundManager.h"

void SoundItem::Start() {
    SetGameManagerLink();
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener(this, &SoundItem::PlayClickSound);
}

void SoundItem::PlayClickSound() { gm->soundManager->PlaySound(type); }
