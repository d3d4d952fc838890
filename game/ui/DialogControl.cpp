#include "game/ui/DialogControl.h"

void DialogControl::Initialize() { SetGameManagerLink(); }
void DialogControl::ShowError(const std::string&) { Show(); }
