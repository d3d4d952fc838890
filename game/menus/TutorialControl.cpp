#include "game/menus/TutorialControl.h"

void TutorialControl::Initialize() { SetGameManagerLink(); }
void TutorialControl::StartTutorial() {}
