#pragma once
// The game board: owns the playing parts and starts them in a fixed order (that order is the
// order their listeners run in every hour), keeps the day counter ("CurrentDay" in the
// preference store), runs the night, decides between a new day, victory and loss, saves each
// new day and resumes a saved one, and opens and closes battles. It is gm->mainBoard; other
// parts reach the board's parts through it (gm->mainBoard->clock, ->wood, ...).
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/core/GameComponent.h"
#include "game/survival/BoardLinks.h"

class NightControl;
class GroundControl;
class TobrinControl;
class WaypointsControl;
class GameControls;
class ClockControl;
class WoodControl;
class MealControl;
class CampControl;
class BattleBoard;
class PathCalculator;
class Unit;

class MainBoardControl : public GameComponent {
public:
    engine::Ref<NightControl> nightCover;
    engine::Ref<GroundControl> ground;
    engine::Ref<TobrinControl> tobrin;
    engine::Ref<WaypointsControl> targets;
    engine::Ref<GameControls> controls;
    engine::Ref<ClockControl> clock;
    engine::Ref<WoodControl> wood;
    engine::Ref<MealControl> meal;
    engine::Ref<CampControl> camp;
    engine::Ref<BattleBoard> battle;
    engine::Ref<PathCalculator> pathCalculator;
    // The parts above the survival rules (set by the scene's board builder).
    BoardLinks links;

    // The two loss messages and the victory message.
    static constexpr const char* LostNightMessage = "Defeat!\n Tobrin did not survive the night! \n Try the new map.";
    static constexpr const char* LostBattleMessage = "Defeat!\n Tobrin was killed in battle! \n Try the new map.";
    static constexpr const char* VictoryMessage = "Victory!\n Tobrin was rescued and survived! \n Try the new map.";

    // Shows the board's object, then initialises it.
    void Load();
    int GetCurrentDay() const;
    // Resumes the snapshot of the current day.
    void LoadPreviousDay();
    // An animal touched the hero: pause, keep the defender, open the battle.
    void StartBattle(Unit* attacker, Unit* defender);
    void EndBattle(bool isWin);
    void Reset();

    // A night, a battle or the game is decided and its message not answered yet: Play waits for
    // the answer (the new day, a new game or a reloaded day).
    bool AwaitsAnswer() const { return _awaitsAnswer; }

    // The day whose new-day message was shown and not yet confirmed (0: none).
    static int PendingNewDay();
    // The last day whose day files were all written (a start resumes no later day).
    int LastSavedDay() const;

private:
    void Initialize();
    void OnNightEvent();
    engine::Sequence NightProcess();
    bool CheckEndGame();
    void NewDayEvent();
    // The day's values in the store (the day files are written on their own).
    void SaveSnapshot(int day);
    // Runs the day's store writes as one transaction; returns what the writes or the store met.
    std::string CommitDay(const std::function<std::string()>& writes);
    // A day file that could not be written: logged and shown in the error panel at once.
    void ReportUnsavedDay(int day, const std::string& problem);
    // The message after a survived night: victory, or the new day with the nights left.
    void ShowMorning(int day);
    void SetCurrentDay(int day);
    void ShowEndGame(const std::string& message);
    void ShowNewDay(int daysCount, const std::string& tip);

    engine::Ref<Unit> _enemy;
    int _winDaysCount = 0;
    bool _awaitsAnswer = false;
};
