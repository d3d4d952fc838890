#pragma once
// Placeholder: the class exists so the ground's calls and the event subscriptions are real; the
// animals themselves come with their own issue. It subscribes as the spawner does, clears its
// children on a reset, asks the ground for a spawn point per animal of the day (skipping, with a
// warning, an animal for which no free cell exists), and spawns nothing yet.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/GameComponent.h"

class GroundControl;

class AnimalSpawnControl : public GameComponent {
public:
    void Initialize(GroundControl* ground);
    void SpawnAnimalsOnMap();
    void SpawnAnimals();
    void Reset();
    void SpawnTutorialAnimal();
    bool AnimalOnPosition(engine::Vector3 searchPosition) const;
    void SaveState(int day);
    void LoadState(int day);

private:
    int _animalsCount = 10;
    engine::Ref<GroundControl> _ground;
};
