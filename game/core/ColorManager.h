#pragma once
// Placeholder: the class exists so the start-up chain can call it; its own issue builds it.
#include <string>

#include "engine/core/Math.h"
#include "game/core/GameComponent.h"

class ColorManager : public GameComponent {
public:
    void Initialize();

    // The button colours (scene values); page markers read them.
    engine::Color btnCommonColor{1, 1, 1, 1};
    engine::Color btnSelectedColor{1, 1, 1, 1};
    engine::Color GetBtnCommonColor() const { return btnCommonColor; }
    engine::Color GetBtnSelectedColor() const { return btnSelectedColor; }

};
