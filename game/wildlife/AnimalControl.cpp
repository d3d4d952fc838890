/*
 * Drives one map animal from hour events: an initialiser subscribes a step handler, each step
 * passes a target to MoveToPosition, and the end of the tween records that target in position.
 * Trigger contacts are settled by the numeric order of UnitType, and contact with the hero is
 * handed to the main board. OnDestroy undoes both the subscription and the running tween.
 */
#include "game/wildlife/AnimalControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/survival/MainBoardControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/wildlife/BattleBoard.h"
#include "game/world/GroundControl.h"

namespace {
// Where the tutorial animal heads for: the centre of this point's cell.
constexpr engine::Vector3 kTutorialTarget{1, 1, 0};
constexpr float kMoveSeconds = 2.0f;
}  // namespace

int AnimalControl::GetMaxHP() {
    switch (type) {
        case UnitType::MOUSE: return RemoteConfigManager::GetMouseMaxHP();
        case UnitType::RABBIT: return RemoteConfigManager::GetRabbitMaxHP();
        case UnitType::FOX: return RemoteConfigManager::GetFoxMaxHP();
        case UnitType::WOLF: return RemoteConfigManager::GetWolfMaxHP();
        case UnitType::BEAR: return RemoteConfigManager::GetBearMaxHP();
        // A kind without a tuning value of its own, such as TOBRIN, falls back to 100 here and in
        // the two getters below.
        default: return 100;
    }
}

int AnimalControl::GetPower() {
    switch (type) {
        case UnitType::MOUSE: return RemoteConfigManager::GetMousePower();
        case UnitType::RABBIT: return RemoteConfigManager::GetRabbitPower();
        case UnitType::FOX: return RemoteConfigManager::GetFoxPower();
        case UnitType::WOLF: return RemoteConfigManager::GetWolfPower();
        case UnitType::BEAR: return RemoteConfigManager::GetBearPower();
        default: return 100;
    }
}

float AnimalControl::GetSpeed() {
    switch (type) {
        case UnitType::MOUSE: return RemoteConfigManager::GetMouseSpeed();
        case UnitType::RABBIT: return RemoteConfigManager::GetRabbitSpeed();
        case UnitType::FOX: return RemoteConfigManager::GetFoxSpeed();
        case UnitType::WOLF: return RemoteConfigManager::GetWolfSpeed();
        case UnitType::BEAR: return RemoteConfigManager::GetBearSpeed();
        default: return 100.0f;
    }
}

int AnimalControl::GetDamage() { return GetPower(); }

void AnimalControl::Initialize() {
    SetGameManagerLink();
    gm->eventManager->OnHouerUpdate.AddListener(this, &AnimalControl::Move);
    // The upper bound is left out, so this draws 1 or 2 and the modulo in Move gets a divider
    // above zero.
    moveDivider = engine::Random::Range(1, 3);
    _collider = GetComponent<engine::Collider2D>();
}

void AnimalControl::InitializeTutorial() {
    SetGameManagerLink();
    gm->eventManager->OnHouerUpdate.AddListener(this, &AnimalControl::MoveTutorial);
    _collider = GetComponent<engine::Collider2D>();
}

void AnimalControl::Move() {
    // The count starts at 0, so the first hour qualifies; with a divider of 2 the steps fall on
    // counts 0, 2, 4. The first test keeps the modulo away from the zero that the divider holds
    // before Initialize.
    if (moveDivider > 0 && moveCount % moveDivider == 0) {
        engine::Vector3 next = gm->mainBoard->ground->GetFreePositionForMove(gameObject->GetPosition());
        const float sq = next.x * next.x + next.y * next.y + next.z * next.z;
        // The ground answers with the zero point when nothing is free; a squared length under
        // 1e-10 means a length under 0.00001.
        if (sq < 1e-10f)
            engine::Destroy(gameObject);  // no free spot left around it
        else
            MoveToPosition(next);
    }
    // Counts hours without a step too: counting steps alone would hold an animal with divider 2 at
    // 1 forever.
    moveCount += 1;
}

void AnimalControl::MoveTutorial() {
    MoveToPosition(gm->mainBoard->ground->GetCellCenterByWorldPosition(kTutorialTarget));
}

void AnimalControl::MoveToPosition(engine::Vector3 newPosition) {
    // The callback tests this reference before writing. Until the move ends, position still names
    // the point being left, and AnimalOnPosition searches by that.
    engine::Ref<AnimalControl> self = this;
    engine::Tweens::Move(gameObject, newPosition, kMoveSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, newPosition] {
            if (self) self->position = newPosition;
        });
}

void AnimalControl::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject) return;
    Unit* unit = other->gameObject->GetComponent<Unit>();
    if (!unit) return;
    // Strictly greater, so two animals of one kind leave each other alone. This runs before the
    // hero check, so a battle needs TOBRIN to rank no lower than the animal.
    if (static_cast<int>(type) > static_cast<int>(unit->type)) {
        engine::Destroy(unit->gameObject);  // eaten; the food chain counts nothing
        return;
    }
    if (unit->type != UnitType::TOBRIN) return;  // the larger one eats this one in its own handler
    MainBoardControl& board = *gm->mainBoard;
    // A second animal reaching the hero mid-battle must not take over the battle's units; it
    // keeps its collider and may meet him again later.
    if (board.battle && board.battle->IsRunning()) return;
    board.StartBattle(unit, this);
    if (_collider) _collider->SetEnabled(false);
}

// Nothing records which initialiser ran, so both handlers are removed.
void AnimalControl::OnDestroy() {
    if (gm && gm->eventManager) {
        gm->eventManager->OnHouerUpdate.RemoveListener(this, &AnimalControl::Move);
        gm->eventManager->OnHouerUpdate.RemoveListener(this, &AnimalControl::MoveTutorial);
    }
    if (gameObject) engine::Tweens::Kill(gameObject);
}
