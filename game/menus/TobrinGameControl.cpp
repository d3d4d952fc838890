#include "game/menus/TobrinGameControl.h"

#include "game/survival/BoardLinks.h"

void TobrinGameControl::OnClick() {
    if (gm->isFirstRun) FEN_TRY(gm->tutorial.get(), OnTobrinPanel());
    FEN_TRY(gm->dialogControl.get(), ShowTobrinInfoPanel());
}
