#include "game/wildlife/AnimalSpawnControl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/survival/MainBoardControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/world/GroundControl.h"

void AnimalSpawnControl::Initialize(GroundControl* ground) {
    SetGameManagerLink();
    _animalsCount = RemoteConfigManager::GetAnimalsSpawnCount();
    _ground = ground;
    auto& events = *engine::Require(gm.get(), "game manager").eventManager;
    events.OnNight.AddListener(this, &AnimalSpawnControl::Reset);
    events.OnStartNewGameEvent.AddListener(this, &AnimalSpawnControl::Reset);
    events.OnRestartEvent.AddListener(this, &AnimalSpawnControl::Reset);
    events.OnMapLoadedEvent.AddListener(this, &AnimalSpawnControl::SpawnAnimalsOnMap);
}

void AnimalSpawnControl::SpawnAnimalsOnMap() {
    Reset();
    const int day = gm && gm->mainBoard ? gm->mainBoard->GetCurrentDay() : 0;
    if (day != 0)
        LoadState(day);
    else
        SpawnAnimals();
}

void AnimalSpawnControl::SpawnAnimals() {
    if (!_ground) return;
    for (int i = 0; i < _animalsCount; ++i) {
        auto point = _ground->GetFreePositionForSpawn();
        if (!point) {
            engine::Debug::LogWarning("No free cell to spawn an animal on; animal " + std::to_string(i) + " skipped.");
            continue;
        }
    }
}

void AnimalSpawnControl::Reset() {
    if (!gameObject) return;
    for (const auto& child : gameObject->children()) engine::Destroy(child.get());
}

void AnimalSpawnControl::SpawnTutorialAnimal() {}

bool AnimalSpawnControl::AnimalOnPosition(engine::Vector3) const { return false; }

void AnimalSpawnControl::SaveState(int) {}

void AnimalSpawnControl::LoadState(int) {}
