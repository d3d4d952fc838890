#pragma once
// Placeholder: the class exists so the board can link and initialise it; the battles come with
// the wildlife. Nothing starts a battle yet, since no animal roams the map.
#include "game/core/GameComponent.h"

class Unit;

class BattleBoard : public GameComponent {
public:
    void Initialize();
    void StartBattle(Unit* attacker, Unit* defender);
};
