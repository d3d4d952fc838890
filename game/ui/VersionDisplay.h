#pragma once
// Writes "Version: " + the application's version + "." + the GameManager's build into the label
// on its own object, once, when it is created.
#include "game/core/GameComponent.h"

class VersionDisplay : public GameComponent {
public:
    void Awake() override;
};
