#include "game/menus/MenuControl.h"

void MenuControl::Initialize() { SetGameManagerLink(); }

