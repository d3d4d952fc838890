#include "game/ui/SoundManager.h"

void SoundManager::Initialize() { SetGameManagerLink(); }

