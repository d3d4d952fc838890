#pragma once
// What the main board asks of the parts built on the survival rules: the route, the trip panel,
// the battle board, the game controls, the in-game menu and the tutorial. The scene's board
// builder sets every hook, so survival never includes the folders above it.
#include <functional>

class Unit;

struct BoardLinks {
    // The board's start-up, in the order the board runs it.
    std::function<void()> initializeTargets;
    std::function<void()> initializeControls;
    std::function<void()> initializeBattle;
    std::function<void()> initializePathCalculator;
    std::function<void()> initializeMenu;
    // The settings strip slides in again, when the menu has one.
    std::function<void()> slideShowSettings;

    std::function<void(Unit* attacker, Unit* defender)> startBattle;
    std::function<void()> hideTripPanel;
    // The route is forgotten whole (a reloaded day starts without one).
    std::function<void()> clearRoute;

    // The tutorial's reactions.
    std::function<void()> tutorialAfterNight;
    std::function<void()> tutorialAfterBattle;
    std::function<void()> tutorialOnGameLost;
};
