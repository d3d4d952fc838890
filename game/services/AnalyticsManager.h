#pragma once
// Placeholder: the class exists so the start-up chain can call it; its own issue builds it.
#include <string>

#include "game/core/GameComponent.h"
#include "game/wildlife/UnitType.h"

class AnalyticsManager : public GameComponent {
public:
    void Initialize();
    void SessionEnd();
    void ErrorEvent(const std::string& logString, const std::string& levelName);
    // Gameplay reports; they record nothing until the analytics services exist.
    void BuyAxe() {}
    void NewDay(int /*day*/) {}
    void CampLevelUp() {}
    void StartNewGame(bool /*isTutorial*/) {}
    void LoadPreviousDay() {}
    void LooseBattle(int /*day*/, UnitType /*enemy*/) {}
    void WinBattle(int /*day*/, UnitType /*enemy*/) {}
    void Tutorial(int /*step*/) {}
};
