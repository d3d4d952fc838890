#include "game/core/FontsManager.h"

void FontsManager::Initialize() {}
