/*
 * Forwards single calls to the menu, route, battle and tutorial parts and keeps no state of its
 * own. The includes here give the complete types that the calls through -> need. SlideShowSettings
 * and TutorialAfterTobrinUpdate accept a missing part; the others follow their links without a
 * test, so those must be set first.
 */
#include "game/survival/BoardLinks.h"

#include "game/core/GameManager.h"
#include "game/menus/GameControls.h"
#include "game/menus/MenuControl.h"
#include "game/menus/SettingsButtonsControl.h"
#include "game/menus/TutorialControl.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/WaypointsControl.h"
#include "game/wildlife/BattleBoard.h"

void BoardLinks::InitializeTargets(const engine::Ref<WaypointsControl>& targets) { targets->Initialize(); }
void BoardLinks::InitializeControls(const engine::Ref<GameControls>& controls) { controls->Initialize(); }
void BoardLinks::InitializeBattle(const engine::Ref<BattleBoard>& battle) { battle->Initialize(); }
void BoardLinks::InitializePathCalculator(const engine::Ref<PathCalculator>& pathCalculator) {
    pathCalculator->Initialize();
}
void BoardLinks::InitializeMenu(const engine::Ref<GameManager>& gm) { gm->menu->Initialize(); }

void BoardLinks::SlideShowSettings(const engine::Ref<GameManager>& gm) {
    // Both links are tested in this order because settings is reached through menu; if either is
    // empty the call does nothing.
    if (gm->menu && gm->menu->settings) gm->menu->settings->SlideShow();
}

void BoardLinks::StartBattle(const engine::Ref<BattleBoard>& battle, Unit* attacker, Unit* defender) {
    battle->StartBattle(attacker, defender);
}
void BoardLinks::HideTripPanel(const engine::Ref<PathCalculator>& pathCalculator) { pathCalculator->HidePanel(); }

void BoardLinks::TutorialAfterNight(const engine::Ref<GameManager>& gm) { gm->tutorial->AfterNight(); }
void BoardLinks::TutorialAfterBattle(const engine::Ref<GameManager>& gm) { gm->tutorial->AfterBattle(); }
void BoardLinks::TutorialOnGameLost(const engine::Ref<GameManager>& gm) { gm->tutorial->OnGameLost(); }
void BoardLinks::TutorialAfterTobrinUpdate(const engine::Ref<GameManager>& gm) {
    // Unlike the three calls above, this one does nothing when there is no tutorial.
    if (gm->tutorial) gm->tutorial->AfterTobrinUpdate();
}
