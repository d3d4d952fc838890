#include "game/services/AdvertisingManager.h"

void AdvertisingManager::Initialize() { SetGameManagerLink(); }

