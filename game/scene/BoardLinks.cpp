/*
 * Fills the callbacks of the main board and the hero panel with lambdas that forward to the route,
 * menu, battle and tutorial parts. Each lambda looks its part up when it is called, not when it is
 * linked, so a part may be set or replaced after these functions have run.
 */
#include "game/survival/BoardLinks.h"

#include "game/core/GameManager.h"
#include "game/menus/GameControls.h"
#include "game/menus/MenuControl.h"
#include "game/menus/SettingsButtonsControl.h"
#include "game/menus/TutorialControl.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/WaypointsControl.h"
#include "game/scene/Links.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinInfoPanel.h"
#include "game/wildlife/BattleBoard.h"

void LinkBoard(MainBoardControl& mainBoard) {
    // Copied into each lambda, because they are stored in the board and run after this function
    // has returned.
    engine::Ref<MainBoardControl> board = &mainBoard;
    BoardLinks& links = mainBoard.links;
    links.initializeTargets = [board] { board->targets->Initialize(); };
    links.initializeControls = [board] { board->controls->Initialize(); };
    links.initializeBattle = [board] { board->battle->Initialize(); };
    links.initializePathCalculator = [board] { board->pathCalculator->Initialize(); };
    links.initializeMenu = [board] { board->gm->menu->Initialize(); };
    // Does nothing while the menu or its settings strip is absent.
    links.slideShowSettings = [board] {
        auto& gm = *board->gm;
        if (gm.menu && gm.menu->settings) gm.menu->settings->SlideShow();
    };

    links.startBattle = [board](Unit* attacker, Unit* defender) { board->battle->StartBattle(attacker, defender); };
    links.hideTripPanel = [board] { board->pathCalculator->HidePanel(); };
    // Goes further than hideTripPanel: ClearRoute also drops the markers, the request and the
    // walker's legs.
    links.clearRoute = [board] {
        if (board->targets) board->targets->ClearRoute();
    };

    links.tutorialAfterNight = [board] { board->gm->tutorial->AfterNight(); };
    links.tutorialAfterBattle = [board] { board->gm->tutorial->AfterBattle(); };
    links.tutorialOnGameLost = [board] { board->gm->tutorial->OnGameLost(); };
}

void LinkHeroPanel(TobrinInfoPanel& heroPanel) {
    engine::Ref<TobrinInfoPanel> panel = &heroPanel;
    // The tutorial is tested at every update, so the panel also works in a game without one.
    heroPanel.tutorialAfterUpdate = [panel] {
        if (panel->gm->tutorial) panel->gm->tutorial->AfterTobrinUpdate();
    };
}
