#pragma once
// Placeholder: the class exists so the start-up chain can call it; its own issue builds it.
#include <string>

#include "game/core/GameComponent.h"
#include "game/core/GameManager.h"

class AdvertisingManager : public GameComponent {
public:
    void Initialize();

    // A rewarded video is ready to show.
    bool isAd = false;
    void ShowRewarded(AdUnitType unitType);

};
