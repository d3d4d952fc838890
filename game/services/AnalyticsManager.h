#pragma once
// Placeholder: the class exists so the start-up chain can call it; its own issue builds it.
#include <string>

#include "game/core/GameComponent.h"

class AnalyticsManager : public GameComponent {
public:
    void Initialize();
    void SessionEnd();
    void ErrorEvent(const std::string& logString, const std::string& levelName);
    // The hero gained an axe level; reported once the analytics services exist.
    void BuyAxe() {}
};
