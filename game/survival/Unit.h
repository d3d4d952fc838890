#pragma once
// Base of every creature on the map: the hero and the animals. The battle reads the fighting
// values through these four queries.
#include "game/core/GameComponent.h"
#include "game/core/UnitType.h"

class Unit : public GameComponent {
public:
    UnitType type = UnitType::MOUSE;

    virtual int GetPower() = 0;
    virtual int GetMaxHP() = 0;
    virtual float GetSpeed() = 0;
    virtual int GetDamage() = 0;
};
