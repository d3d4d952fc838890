#pragma once
// The turn-based battle panel. When an animal touches the hero the main board pauses the game
// and hands both creatures here: the hero acts first (attack with the timing bar, heal, defence
// or run away), the enemy answers each action with one attack (a dodge roll), and the battle
// ends when a side falls or the hero runs. The outcome goes back to MainBoardControl::EndBattle.
// Its steps are timed sequences on the panel's own object, in scaled time; the game's pause
// does not stop them. Linked as gm->mainBoard->battle; the panel is inactive between battles.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/core/GameComponent.h"
#include "game/wildlife/BattleUnitControl.h"

namespace engine::ui {
class Text;
class Button;
class Slider;
class Image;
class CanvasGroup;
}  // namespace engine::ui

class Unit;
class BattleUnitView;

enum class BattleState : int { START = 0, USERTURN = 10, ENEMYTURN = 20, WON = 30, LOST = 31 };

class BattleBoard : public GameComponent {
public:
    engine::Ref<engine::ui::Text> _actionCaption;
    engine::Ref<BattleUnitView> _tobrinUI;
    engine::Ref<BattleUnitView> _enemyUI;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Button> _btnRun;
    engine::Ref<engine::ui::Button> _btnAttack;
    engine::Ref<engine::ui::Button> _btnHeal;
    // The panel's own Defence control, blocked and unblocked with the other three.
    engine::Ref<engine::ui::Button> _btnDefence;
    engine::Ref<engine::ui::Slider> _attackSlider;
    std::vector<engine::Ref<engine::ui::Image>> _attacktPointsBar;

    void Initialize();
    void StartBattle(Unit* attacker, Unit* defender);
    void OnAttackClick();
    void OnHealClick();
    void OnDefenceClick();
    void OnRunClick();
    void BlockBtns();
    void UnBlockBtns();
    void TobrinMove();
    void ShowPanel();
    void HidePanel();
    void ShowAttackBar(int points);
    bool CheckAttackPointerPosition(float value) const;
    void CheckTheEnd();
    void NextAttack();
    void FirstMove() { TobrinMove(); }
    void SelectPlace(BattleUnitControl& unit) { unit.Select(); }
    void UnSelectPlace(BattleUnitControl& unit) { unit.Unselect(); }

    // The segment of the bar a pointer value falls on (ten segments over 0 to 100).
    static int SegmentOf(float value);
    // The red segments the bar picks for a hero attack: count = max(1, points / 10) picks.
    static int PickCount(int points) { return points / 10 > 1 ? points / 10 : 1; }

    // From StartBattle until the panel has been asked to hide at the end of the battle.
    bool IsRunning() const { return _running; }
    BattleState GetState() const { return _state; }
    bool IsPointerRunning() const { return _InAttack; }
    BattleUnitControl* Tobrin() const { return _tobrin.get(); }
    BattleUnitControl* Enemy() const { return _enemy.get(); }
    // Test tooling: the running pointer stops at this value, as if the player pressed Attack
    // the moment it passed there. Returns "" or why it cannot.
    std::string StopPointerAt(float value);

    static constexpr const char* kChoose = "Choose an action...";
    static constexpr const char* kAttack = " Attack!";
    static constexpr const char* kEnemyHit = "Successfully!";
    static constexpr const char* kHeroHit = " Successfully!";
    static constexpr const char* kMiss = "Miss!";
    static constexpr const char* kDefence = " Defence!";
    static constexpr const char* kHeal = " Heal!";
    static constexpr const char* kRanAway = "Tobrin ran away!";
    static constexpr const char* kHeroDead = "Tobrin is Dead!";
    static constexpr const char* kIsDead = " is Dead!";

private:
    std::unique_ptr<BattleUnitControl> CreateBattleUnit(Unit& unit, BattleUnitView* view);
    void SetCaption(const std::string& text);
    void SetButtons(bool on);
    engine::Sequence PlayerTurn();
    engine::Sequence EnemyTurn();
    engine::Sequence Attack(BattleUnitControl& attacker, BattleUnitControl& defender);
    engine::Sequence Defence(BattleUnitControl& unit);
    engine::Sequence Heal(BattleUnitControl& unit);
    engine::Sequence Run();
    engine::Sequence GameOver(bool isWin);

    BattleState _state = BattleState::START;
    std::unique_ptr<BattleUnitControl> _tobrin;
    std::unique_ptr<BattleUnitControl> _enemy;
    float _speed = 1;
    bool _InAttack = false;
    bool _running = false;
    float _stopAt = -1;  // the driver's pointer stop, when set
};
