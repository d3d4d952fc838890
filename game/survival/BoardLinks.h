#pragma once
// The main board's and the hero panel's calls into the parts built on the survival rules: the
// route, the trip panel, the battle board, the game controls, the in-game menu and the tutorial.
// Declared here and defined in game/scene, which knows every part, so survival never includes
// the folders above it. Each call acts on the part exactly as the board would with the part in
// hand; a missing part fails as a reference to a missing object does.
#include "engine/core/Object.h"

class GameManager;
class WaypointsControl;
class GameControls;
class BattleBoard;
class PathCalculator;
class Unit;

class BoardLinks {
public:
    static void InitializeTargets(const engine::Ref<WaypointsControl>& targets);
    static void InitializeControls(const engine::Ref<GameControls>& controls);
    static void InitializeBattle(const engine::Ref<BattleBoard>& battle);
    static void InitializePathCalculator(const engine::Ref<PathCalculator>& pathCalculator);
    // gm->menu->Initialize().
    static void InitializeMenu(const engine::Ref<GameManager>& gm);
    // The settings strip slides in again, when the menu has one.
    static void SlideShowSettings(const engine::Ref<GameManager>& gm);

    static void StartBattle(const engine::Ref<BattleBoard>& battle, Unit* attacker, Unit* defender);
    static void HideTripPanel(const engine::Ref<PathCalculator>& pathCalculator);

    // The tutorial's reactions (gm->tutorial).
    static void TutorialAfterNight(const engine::Ref<GameManager>& gm);
    static void TutorialAfterBattle(const engine::Ref<GameManager>& gm);
    static void TutorialOnGameLost(const engine::Ref<GameManager>& gm);
    // Only when a tutorial is linked.
    static void TutorialAfterTobrinUpdate(const engine::Ref<GameManager>& gm);
};
