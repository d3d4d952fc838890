#include "game/menus/TutorialControl.h"

#include "engine/core/Debug.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuControl.h"
#include "game/survival/MainBoardControl.h"

void TutorialControl::Initialize() {
    SetGameManagerLink();
    if (gm->isFirstRun) engine::Debug::Log("Start TUTORIAL");
}

void TutorialControl::StartTutorial() {
    Initialize();
    engine::Debug::Log("Tutorial: the guided steps are not built yet");
    gm->mainBoard->Load();
    Show();
    // Without the guided steps nothing would ever unlock the menu: open it at once so a first
    // run can be played.
    gm->menu->EnableAll();
}
