#include "game/menus/TobrinGameControl.h"

#include "game/survival/BoardLinks.h"

void TobrinGameControl::OnClick() {
    if (gm->isFirstRun) FEN_TRY(gm->tutorial.get(), OnTobrinPanel());
    gm->dialogControl->ShowTobrinInfoPanel();
}
