#include "game/services/AdvertisingManager.h"

void AdvertisingManager::Initialize() { SetGameManagerLink(); }
void AdvertisingManager::ShowRewarded(AdUnitType) {}
