#pragma once
// The world's calls into parts of the game that are built beside it (tuning values, the camp,
// the wood, the day counter, the ground of the board, the animals, the route, the tutorial, the
// sounds), in one place. A call whose part is not linked does what the game would do with nothing
// behind it (level 1, no wood, day 0, no sound). Declared here and defined in game/scene, which
// knows every part, so the world never includes the folders built on it.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameManager;
class GroundControl;
class AnimalSpawnControl;
class WaypointsControl;

class WorldLinks {
public:
    // Tuning values (trees and oaks).
    static int TreeWood();
    static float TimeOnTree();
    static int OakWood();
    static float TimeOnOak();

    // The main board's parts.
    static int CampLevel(GameManager* gm);
    static int WoodQuantity(GameManager* gm);
    static int CurrentDay(GameManager* gm);
    // gm->mainBoard->ground, or nullptr.
    static GroundControl* BoardGround(GameManager* gm);

    // The animals of the ground.
    static void InitializeAnimals(const engine::Ref<AnimalSpawnControl>& animals, GroundControl* ground);
    static void SaveAnimals(const engine::Ref<AnimalSpawnControl>& animals, int day);
    static void DiscardAnimals(const engine::Ref<AnimalSpawnControl>& animals, int day);
    static void SpawnAnimals(const engine::Ref<AnimalSpawnControl>& animals);
    static void SpawnTutorialAnimal(const engine::Ref<AnimalSpawnControl>& animals);
    static bool AnimalOnPosition(const engine::Ref<AnimalSpawnControl>& animals, engine::Vector3 position);

    // The route the ground's taps build.
    static engine::GameObject* AddPoint(const engine::Ref<WaypointsControl>& path, engine::Vector3 position);
    static void DeletePoint(const engine::Ref<WaypointsControl>& path, engine::GameObject* point);

    // The tutorial's reactions to taps.
    static void SelectTree(GameManager* gm);
    static void SelectAnimal(GameManager* gm);

    // Sound effects by kind (the select and unselect sounds of taps).
    enum class Sound { select = 1, unselect = 2 };
    static void PlaySound(GameManager* gm, Sound sound);
};
