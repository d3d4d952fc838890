/*
 * On a first run the tutorial's message is blanked before the hero panel opens; the tutorial's
 * step stays the same.
 */
#include "game/menus/TobrinGameControl.h"

#include "game/core/GameManager.h"
#include "game/menus/TutorialControl.h"
#include "game/ui/DialogControl.h"

void TobrinGameControl::OnClick() {
    if (gm->isFirstRun) gm->tutorial->OnTobrinPanel();
    gm->dialogControl->ShowTobrinInfoPanel();
}
