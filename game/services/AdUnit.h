#pragma once
// One advert unit as the scene sets it: the reward kind and the ad unit ids of the two stores
// (the Android one is what the ad network is asked for).
#include <string>

#include "game/core/GameManager.h"

struct AdUnit {
    AdUnitType type = AdUnitType::LOAD;
    std::string iosUnitID;
    std::string androidUnitID;

    const std::string& GetUnitID() const { return androidUnitID; }
};
