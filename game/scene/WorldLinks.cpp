#include "game/world/WorldLinks.h"

#include "game/core/GameManager.h"
#include "game/menus/TutorialControl.h"
#include "game/routes/WaypointsControl.h"
#include "game/survival/CampControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/WoodControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/ui/SoundManager.h"
#include "game/ui/SoundType.h"
#include "game/wildlife/AnimalSpawnControl.h"
#include "game/world/GroundControl.h"

namespace {
MainBoardControl* Board(GameManager* gm) { return gm ? gm->mainBoard.get() : nullptr; }
}  // namespace

int WorldLinks::TreeWood() { return RemoteConfigManager::GetTreeWood(); }
float WorldLinks::TimeOnTree() { return static_cast<float>(RemoteConfigManager::GetTimeOnTree()); }
int WorldLinks::OakWood() { return RemoteConfigManager::GetOakWood(); }
float WorldLinks::TimeOnOak() { return RemoteConfigManager::GetTimeOnOak(); }

int WorldLinks::CampLevel(GameManager* gm) {
    auto* board = Board(gm);
    return board && board->camp ? board->camp->GetLevel() : 1;
}
int WorldLinks::WoodQuantity(GameManager* gm) {
    auto* board = Board(gm);
    return board && board->wood ? board->wood->Quantity : 0;
}
int WorldLinks::CurrentDay(GameManager* gm) {
    auto* board = Board(gm);
    return board ? board->GetCurrentDay() : 0;
}

GroundControl* WorldLinks::BoardGround(GameManager* gm) {
    auto* board = Board(gm);
    return board ? board->ground.get() : nullptr;
}

void WorldLinks::InitializeAnimals(const engine::Ref<AnimalSpawnControl>& animals, GroundControl* ground) {
    animals->Initialize(ground);
}
void WorldLinks::SaveAnimals(const engine::Ref<AnimalSpawnControl>& animals, int day) { animals->SaveState(day); }
void WorldLinks::DiscardAnimals(const engine::Ref<AnimalSpawnControl>& animals, int day) { animals->DiscardState(day); }
void WorldLinks::SpawnAnimals(const engine::Ref<AnimalSpawnControl>& animals) { animals->SpawnAnimals(); }
void WorldLinks::SpawnTutorialAnimal(const engine::Ref<AnimalSpawnControl>& animals) { animals->SpawnTutorialAnimal(); }
bool WorldLinks::AnimalOnPosition(const engine::Ref<AnimalSpawnControl>& animals, engine::Vector3 position) {
    return animals->AnimalOnPosition(position);
}

engine::GameObject* WorldLinks::AddPoint(const engine::Ref<WaypointsControl>& path, engine::Vector3 position) {
    return path->AddPoint(position);
}
void WorldLinks::DeletePoint(const engine::Ref<WaypointsControl>& path, engine::GameObject* point) {
    path->DeletePoint(point);
}

void WorldLinks::SelectTree(GameManager* gm) {
    if (gm && gm->tutorial) gm->tutorial->SelectTree();
}
void WorldLinks::SelectAnimal(GameManager* gm) {
    if (gm && gm->tutorial) gm->tutorial->SelectAnimal();
}

void WorldLinks::PlaySound(GameManager* gm, Sound sound) {
    if (gm && gm->soundManager) gm->soundManager->PlaySound(static_cast<SoundType>(sound));
}
