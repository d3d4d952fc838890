#include "game/menus/BonfireGameControl.h"

#include "game/survival/BoardLinks.h"

void BonfireGameControl::OnClick() { gm->dialogControl->ShowCampInfo(); }
