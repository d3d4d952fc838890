#pragma once
// The component on every ground tile object: the cell's kind, its route and work state, the
// wood it holds and the game hours of work it needs, and the route marker of its route point.
// The tap handler sets state and point, the point panel shows wood and hours, the hero reads
// them while working and writes the wood left into a new stump.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/GameComponent.h"
#include "game/world/Cube.h"
#include "game/world/MyTileState.h"
#include "game/world/MyTileType.h"

class LevelTile;

class TileControl : public GameComponent {
public:
    MyTileType type = MyTileType::Ground;
    // Set on the templates and read by nothing.
    const LevelTile* _clearTile = nullptr;
    const LevelTile* _stumpTile = nullptr;
    const LevelTile* _startTile = nullptr;
    MyTileState state = MyTileState::Unselected;
    bool inProcess = false;
    float timeOnTile = 0;
    int woodCount = 0;
    // The route marker of the cell's route point; empty when the cell has none.
    engine::Ref<engine::GameObject> point;
    Cube cubePosition;

    // Each time the object is enabled: trees and oaks take their wood and hours from the tuning
    // values, other kinds keep what the template set.
    void OnEnable() override;
};
