#pragma once
// Placeholder: the class exists so the start-up chain can call it; its own issue builds it.
#include <string>

#include "game/core/GameComponent.h"

class MainBoardControl : public GameComponent {
public:
    void Initialize();
    void Load();
    void LoadPreviousDay();
};
