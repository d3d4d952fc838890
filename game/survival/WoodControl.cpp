/*
 * Starts the wood stock from the tuning values, burns it by the camp's hourly rate and guards
 * purchases.
 */
#include "game/survival/WoodControl.h"

#include "game/core/GameManager.h"
#include "game/survival/CampControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/tuning/RemoteConfigManager.h"

int WoodControl::StartAmount() const { return RemoteConfigManager::GetStartWood(); }

void WoodControl::OnHourUpdate() { Spend(static_cast<float>(gm->mainBoard->camp->GetWoodPerHour())); }

void WoodControl::Reset() {
    Quantity = RemoteConfigManager::GetStartWood();
    GameResource::Reset();
}

bool WoodControl::SpendWoodWithCheck(int value) {
    // Exact payment passes: a price of 10 is met by 10 wood and refused with 9.
    if (Quantity - value < 0) return false;
    Spend(static_cast<float>(value));
    return true;
}
