#pragma once
// Why a game ended, sent as "endGameReason" by its member name.
#include <string>

enum class EndGameType : int { WOODEND = 0, MEALENS = 1, BATTLE = 2 };

inline std::string EndGameTypeName(EndGameType t) {
    switch (t) {
        case EndGameType::WOODEND: return "WOODEND";
        case EndGameType::MEALENS: return "MEALENS";
        case EndGameType::BATTLE: return "BATTLE";
    }
    return std::to_string(static_cast<int>(t));
}
