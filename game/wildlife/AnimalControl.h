#pragma once
// One animal on the map: a creature like the hero (a Unit) whose stats come from the tuning
// values of its kind at every query. Every game hour it may step to a free spot next to it (on
// every hour or every second hour, drawn at initialisation) and removes itself when the ground
// has none; on a trigger contact a larger animal eats a smaller creature, and an animal that
// touches the hero starts a battle and switches its own collider off for good. Made and
// initialised by AnimalSpawnControl as a child of the spawner's object.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/survival/Unit.h"

namespace engine {
class Collider2D;
}

class AnimalControl : public Unit {
public:
    // Where the animal was last placed: its spawn or load point, then the target of each move
    // that completed. The zero point for the tutorial animal until its first move ends.
    engine::Vector3 position{};

    int GetPower() override;
    int GetMaxHP() override;
    float GetSpeed() override;
    int GetDamage() override;

    // A day animal: moves on every moveDivider-th hour (1 or 2).
    void Initialize();
    // The tutorial animal: walks every hour towards the centre of the cell of (1, 1).
    void InitializeTutorial();
    void Move();
    void MoveTutorial();
    // A two-second linear move in scaled time; `position` is set when it completes.
    void MoveToPosition(engine::Vector3 newPosition);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnDestroy() override;

    // For the state report and tests.
    int GetMoveCount() const { return moveCount; }
    int GetMoveDivider() const { return moveDivider; }
    engine::Collider2D* GetCollider() const { return _collider.get(); }

private:
    int moveCount = 0;
    int moveDivider = 0;
    engine::Ref<engine::Collider2D> _collider;
};
