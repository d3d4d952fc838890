#pragma once
// The wildlife's part of the scene: the animal templates the spawner makes its animals from, the
// battle panel with its board, unit panels, timing bar and buttons (laid out on the 1080 x 1920
// reference canvas). Called by the world and board builders.
#include <vector>

#include "game/scene/SceneContext.h"
#include "game/wildlife/AnimalSpawnControl.h"

class BattleBoard;

namespace engine {
class GameObject;
}

// One template per kind the map can hold: the sprite, a circle trigger and the AnimalControl.
std::vector<UnitTypeToTemplate> AnimalTemplates();
// The circle trigger the hero carries, so animals can meet him.
void AddHeroCollider(engine::GameObject* hero);
// The battle panel under the interface root, inactive until a battle starts.
BattleBoard* BuildBattlePanel(SceneContext& ctx, engine::GameObject* canvas);
