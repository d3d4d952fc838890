#include "game/survival/MessageControl.h"

void MessageControl::ShowEndGame(const std::string&) { Show(); }
void MessageControl::ShowEndDay(const std::string&) { Show(); }
