#pragma once
// Makes the button on its own object play an effect when clicked. Without a button it does
// nothing.
#include "game/core/GameComponent.h"
#include "game/ui/SoundType.h"

class SoundItem : public GameComponent {
public:
    SoundType type = SoundType::button;

    void Start() override;
    void PlayClickSound();
};
