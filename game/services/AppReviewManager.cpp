#include "game/services/AppReviewManager.h"

void AppReviewManager::Initialize() { SetGameManagerLink(); }

