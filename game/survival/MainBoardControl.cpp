#include "game/survival/MainBoardControl.h"

void MainBoardControl::Initialize() { SetGameManagerLink(); }
void MainBoardControl::Load() {}
void MainBoardControl::LoadPreviousDay() {}
