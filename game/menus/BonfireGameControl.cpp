/*
 * Routes the camp button's press to the dialog control, which shows the camp panel.
 */
#include "game/menus/BonfireGameControl.h"

#include "game/core/GameManager.h"
#include "game/ui/DialogControl.h"

void BonfireGameControl::OnClick() { gm->dialogControl->ShowCampInfo(); }
