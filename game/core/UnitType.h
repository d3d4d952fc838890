#pragma once
// The kind of every creature. The value is also its rank in the food chain (a larger value eats
// a smaller one on contact) and the food gained when the hero beats it.
#include <string>

enum class UnitType : int { MOUSE = 5, RABBIT = 7, FOX = 10, WOLF = 13, BEAR = 20, TOBRIN = 100, PET = 105 };

// Upper-case member name: the creature's name in battle captions and analytics.
inline std::string UnitTypeName(UnitType t) {
    switch (t) {
        case UnitType::MOUSE: return "MOUSE";
        case UnitType::RABBIT: return "RABBIT";
        case UnitType::FOX: return "FOX";
        case UnitType::WOLF: return "WOLF";
        case UnitType::BEAR: return "BEAR";
        case UnitType::TOBRIN: return "TOBRIN";
        case UnitType::PET: return "PET";
    }
    return std::to_string(static_cast<int>(t));
}
