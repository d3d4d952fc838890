#include "game/menus/TutorialControl.h"

#include "engine/core/Debug.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/world/NightControl.h"

void TutorialControl::Initialize() {
    SetGameManagerLink();
    if (gm->isFirstRun) engine::Debug::Log("Start TUTORIAL");
}

void TutorialControl::StartTutorial() {
    Initialize();
    engine::Debug::Log("Tutorial: the guided steps are not built yet");
    gm->mainBoard->Load();
    Show();
    // Without the guided steps nothing would unlock the menu or lift the fog step by step: do
    // both at once so a first run can be played on the tutorial map.
    gm->menu->EnableAll();
    StartSequence(LiftFog());
}

engine::Sequence TutorialControl::LiftFog() {
    // After the fog that the Reset following the start lays ring by ring has settled.
    co_await engine::Wait(kFogSettleSeconds);
    gm->mainBoard->nightCover->OpenArea(kOpenRadius);
}

void TutorialControl::AfterNight() {
    Hide();
    gm->menu->EnableAll();
    gm->isFirstRun = false;
}
