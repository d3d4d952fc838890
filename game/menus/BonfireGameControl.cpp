#include "game/menus/BonfireGameControl.h"

#include "game/survival/BoardLinks.h"

void BonfireGameControl::OnClick() { FEN_TRY(gm->dialogControl.get(), ShowCampInfo()); }
