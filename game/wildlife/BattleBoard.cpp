#include "game/wildlife/BattleBoard.h"

#include "engine/core/Debug.h"

void BattleBoard::Initialize() { SetGameManagerLink(); }

void BattleBoard::StartBattle(Unit*, Unit*) {
    engine::Debug::LogWarning("A battle was asked for, but battles are not built yet");
}
