#include "game/ui/ContentDeliveryManager.h"

void ContentDeliveryManager::Initialize() { SetGameManagerLink(); }

