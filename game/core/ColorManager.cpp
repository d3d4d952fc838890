#include "game/core/ColorManager.h"

void ColorManager::Initialize() { SetGameManagerLink(); }

