/*
 * Plays a fight as a chain of timed sequences over shared state. StartBattle wraps both creatures
 * and offers the buttons; a click starts the hero's sequence, and CheckTheEnd or NextAttack then
 * starts the enemy's turn, returns the buttons or ends the battle. _state tells whose turn was
 * last begun, and _InAttack tells that the timing pointer may move. The sequences dereference both
 * units, so they need StartBattle to have run.
 */
#include "game/wildlife/BattleBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/Unit.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/ui/SoundManager.h"
#include "game/wildlife/BattleUnitView.h"

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr float kFade = 0.2f;
constexpr float kPointerStep = 2;
constexpr float kPointerWait = 0.01f;

// Compares with a small tolerance instead of exact float equality; white and red lie 2 apart in
// this measure, far above the limit.
bool SameColor(engine::Color a, engine::Color b) {
    const float d =
        (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a);
    return d < 1e-10f;
}
}  // namespace

void BattleBoard::Initialize() {
    SetGameManagerLink();
    // Used as a waiting time, so a larger value makes the battle slower.
    _speed = RemoteConfigManager::GetBattleSpeed();
}

std::unique_ptr<BattleUnitControl> BattleBoard::CreateBattleUnit(Unit& unit, BattleUnitView* view) {
    return std::make_unique<BattleUnitControl>(unit, view);
}

void BattleBoard::SetCaption(const std::string& text) {
    if (_actionCaption) _actionCaption->text = text;
}

void BattleBoard::StartBattle(Unit* attacker, Unit* defender) {
    if (!attacker || !defender) return;
    ShowPanel();
    UnBlockBtns();
    // Any state but USERTURN makes the first Attack click open a turn instead of stopping a
    // pointer.
    _state = BattleState::START;
    _InAttack = false;
    _stopAt = -1;
    _running = true;
    // The hero may come in either position. When the attacker is not TOBRIN, the defender is taken
    // as the hero without a check.
    Unit* hero = attacker->type == UnitType::TOBRIN ? attacker : defender;
    Unit* enemy = hero == attacker ? defender : attacker;
    _tobrin = CreateBattleUnit(*hero, _tobrinUI.get());
    _enemy = CreateBattleUnit(*enemy, _enemyUI.get());
    if (_attackSlider) _attackSlider->gameObject->SetActive(false);
    TobrinMove();
}

// One button does two jobs. Outside USERTURN it starts the hero's attack, raising _InAttack first
// because the pointer loop runs only while it is set; during USERTURN it lowers the flag, which
// ends that loop.
void BattleBoard::OnAttackClick() {
    BlockBtns();
    if (_state != BattleState::USERTURN) {
        _InAttack = true;
        StartSequence(PlayerTurn());
    } else {
        _InAttack = false;
    }
}

void BattleBoard::OnHealClick() {
    BlockBtns();
    // NextAttack passes the turn to the enemy only when the state is not ENEMYTURN. Left over from
    // the previous round, that value would give the hero another turn; OnDefenceClick sets the
    // state for the same reason.
    _state = BattleState::USERTURN;
    StartSequence(Heal(*_tobrin));
}

void BattleBoard::OnDefenceClick() {
    BlockBtns();
    _state = BattleState::USERTURN;
    StartSequence(Defence(*_tobrin));
}

void BattleBoard::OnRunClick() {
    BlockBtns();
    SetCaption(kRanAway);
    StartSequence(Run());
}

void BattleBoard::SetButtons(bool on) {
    for (auto* b : {_btnAttack.get(), _btnRun.get(), _btnHeal.get(), _btnDefence.get()})
        if (b) b->interactable = on;
}

void BattleBoard::BlockBtns() { SetButtons(false); }

void BattleBoard::UnBlockBtns() {
    SetButtons(true);
    // The tutorial's battle is fought to its end.
    if (_btnRun) _btnRun->interactable = !(gm && gm->isFirstRun);
}

void BattleBoard::TobrinMove() {
    SetCaption(kChoose);
    if (_tobrin) _tobrin->Select();
    if (_enemy) _enemy->Unselect();
}

void BattleBoard::ShowPanel() {
    // A fade-out still running from the last battle must not hide this one when it ends.
    engine::Tweens::Kill(gameObject);
    // Made transparent before activation, so the panel does not show at full strength ahead of its
    // fade.
    if (canvasGroup) canvasGroup->SetAlpha(0);
    gameObject->SetActive(true);
    if (canvasGroup) canvasGroup->Fade(1, kFade);
}

void BattleBoard::HidePanel() {
    // Cleared at once, not after the fade, so a new battle may begin while the panel is still
    // fading; ShowPanel then stops that fade.
    _running = false;
    engine::Ref<BattleBoard> self = this;
    auto hide = [self] {
        if (self) self->gameObject->SetActive(false);
    };
    if (canvasGroup)
        canvasGroup->Fade(0, kFade).OnComplete(hide);
    else
        hide();
}

// Ten units make a segment: 37 falls on segment 3, and 100, which would give 10, is held at 9.
int BattleBoard::SegmentOf(float value) { return std::min(9, static_cast<int>(value / 10)); }

void BattleBoard::ShowAttackBar(int points) {
    for (auto& segment : _attacktPointsBar)
        if (segment) segment->color = kWhite;
    // Picks may repeat, so fewer segments than picks can turn red: 45 points give 4 picks, and
    // indices 2, 7, 2, 5 colour three segments. Points below 20, negative ones included, give one
    // pick.
    const int count = PickCount(points);
    const int segments = static_cast<int>(_attacktPointsBar.size());
    for (int i = 0; i < count && segments > 0; ++i) {
        auto& segment = _attacktPointsBar[static_cast<std::size_t>(engine::Random::Range(0, segments))];
        if (segment) segment->color = kRed;
    }
    if (_attackSlider) _attackSlider->gameObject->SetActive(true);
}

// The colour itself is the record of a hit zone, so changing how ShowAttackBar paints also changes
// what counts as a hit.
bool BattleBoard::CheckAttackPointerPosition(float value) const {
    const int index = SegmentOf(value);
    if (index < 0 || index >= static_cast<int>(_attacktPointsBar.size())) return false;
    const auto& segment = _attacktPointsBar[static_cast<std::size_t>(index)];
    return segment && SameColor(segment->color, kRed);
}

std::string BattleBoard::StopPointerAt(float value) {
    if (!_running || _state != BattleState::USERTURN || !_InAttack) return "the battle's pointer is not running";
    const float max = _attackSlider ? _attackSlider->maxValue() : 100;
    // Written as a negated range test so that NaN is refused as well.
    if (!(value >= 0 && value <= max)) return "the pointer runs from 0 to " + BattleUnitView::FloatText(max);
    _stopAt = value;
    return "";
}

engine::Sequence BattleBoard::PlayerTurn() {
    // Must be set before Attack, which reads the state to choose between the pointer and the dodge
    // roll.
    _state = BattleState::USERTURN;
    co_await Attack(*_tobrin, *_enemy);
    CheckTheEnd();
}

engine::Sequence BattleBoard::EnemyTurn() {
    _enemy->Select();
    _tobrin->Unselect();
    _state = BattleState::ENEMYTURN;
    co_await engine::Wait(_speed * 0.5f);
    co_await Attack(*_enemy, *_tobrin);
    CheckTheEnd();
}

// Serves both sides, choosing its path by _state and not by its arguments. The units are held by
// reference across the waits, so they must outlive the sequence; only StartBattle replaces them.
engine::Sequence BattleBoard::Attack(BattleUnitControl& attacker, BattleUnitControl& defender) {
    BlockBtns();
    SetCaption(UnitTypeName(attacker.type) + kAttack);
    co_await engine::Wait(_speed);
    if (_state != BattleState::USERTURN) {
        if (defender.TakeDamageWithProbability(attacker.GetDamageValue(), attacker.GetDexterity())) {
            SetCaption(kEnemyHit);
            if (gm && gm->soundManager) gm->soundManager->Punch();
        } else {
            SetCaption(kMiss);
            if (gm && gm->soundManager) gm->soundManager->Miss();
        }
        co_await engine::Wait(_speed);
        co_return;
    }

    // A larger lead in dexterity means more red segments: 20 + 50 - 30 would give 40 points and 4
    // picks.
    const int points =
        attacker.GetDexterity() + RemoteConfigManager::GetMissProbabilityValue() - defender.GetDexterity();
    ShowAttackBar(points);
    engine::Debug::Log(UnitTypeName(attacker.type) + " dex: " + std::to_string(attacker.GetDexterity()) + " to " +
                       UnitTypeName(defender.type) + " dex: " + std::to_string(defender.GetDexterity()) +
                       "| points = " + std::to_string(points));
    float pointerValue = 0;
    float summer = kPointerStep;
    if (_attackSlider) _attackSlider->SetValue(0);
    // The other buttons stay blocked; this one now serves to stop the pointer.
    if (_btnAttack) _btnAttack->interactable = true;
    const float max = _attackSlider ? _attackSlider->maxValue() : 100;
    while (_InAttack) {
        if (_stopAt >= 0) {
            pointerValue = _stopAt;
            // The request is used up here, so it cannot stop the next attack's pointer too.
            _stopAt = -1;
            if (_attackSlider) _attackSlider->SetValue(pointerValue);
            _InAttack = false;
            if (_btnAttack) _btnAttack->interactable = false;
            break;
        }
        pointerValue += summer;
        if (_attackSlider) _attackSlider->SetValue(pointerValue);
        // Exact comparison works because steps of 2 from 0 stay whole numbers. The slider's
        // maximum has to be a multiple of 2, or the pointer would pass it without turning back.
        if (pointerValue == 0 || pointerValue == max) summer = -summer;
        co_await engine::Wait(kPointerWait);
    }
    co_await engine::Wait(_speed);
    const float stopped = _attackSlider ? _attackSlider->value() : pointerValue;
    if (_attackSlider) _attackSlider->gameObject->SetActive(false);
    if (CheckAttackPointerPosition(stopped)) {
        defender.TakeDamage(attacker.GetDamageValue());
        SetCaption(kHeroHit);
        if (gm && gm->soundManager) gm->soundManager->Punch();
    } else {
        SetCaption(kMiss);
        if (gm && gm->soundManager) gm->soundManager->Miss();
    }
    co_await engine::Wait(_speed);
}

engine::Sequence BattleBoard::Defence(BattleUnitControl& unit) {
    SetCaption(UnitTypeName(unit.type) + kDefence);
    co_await engine::Wait(_speed);
    unit.Defence();
    // Goes straight on without CheckTheEnd, since no blow was struck; Heal does the same.
    NextAttack();
}

engine::Sequence BattleBoard::Heal(BattleUnitControl& unit) {
    SetCaption(UnitTypeName(unit.type) + kHeal);
    co_await engine::Wait(_speed);
    const int heal = unit.Heal();
    SetCaption(UnitTypeName(unit.type) + " + " + std::to_string(heal) + " HP");
    co_await engine::Wait(_speed);
    NextAttack();
}

// The hero's death is tested first, so it would decide the result if both sides were down.
void BattleBoard::CheckTheEnd() {
    const int day = gm->mainBoard->GetCurrentDay();
    if (_tobrin->IsDead()) {
        SetCaption(kHeroDead);
        gm->analyticsManager->LooseBattle(day, _enemy->type);
        StartSequence(GameOver(false));
    } else if (_enemy->IsDead()) {
        SetCaption(_enemy->GetName() + kIsDead);
        gm->analyticsManager->WinBattle(day, _enemy->type);
        StartSequence(GameOver(true));
    } else {
        NextAttack();
    }
}

// _state still names the turn that has just ended. After the enemy's turn it stays ENEMYTURN while
// the player chooses, which is what lets OnAttackClick start a new attack.
void BattleBoard::NextAttack() {
    if (_state == BattleState::ENEMYTURN) {
        UnBlockBtns();
        TobrinMove();
    } else {
        BlockBtns();
        StartSequence(EnemyTurn());
    }
}

engine::Sequence BattleBoard::GameOver(bool isWin) {
    // Leaves the closing caption on screen for a while. _running stays true meanwhile, so another
    // animal's contact cannot start a battle; it is cleared before the main board hears the
    // result.
    co_await engine::Wait(_speed);
    HidePanel();
    gm->mainBoard->EndBattle(isWin);
}

// Running away costs two clock hours. The battle still counts as running until both have passed,
// so contacts during them start no new one.
engine::Sequence BattleBoard::Run() {
    gm->mainBoard->clock->AddHour();
    co_await engine::Wait(0.2f);
    gm->mainBoard->clock->AddHour();
    co_await engine::Wait(0.2f);
    HidePanel();
}
