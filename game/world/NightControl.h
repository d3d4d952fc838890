#pragma once
// Darkens and lightens the map through the cover map, drawn over the ground: the evening tile
// two hours before night, the night tile at night and at the end of a game, the fog tile at the
// start of the tutorial. Covers close in from the corners of the cover map's bounds step by
// step, keeping the camp area (the fire level's rings) clear; uncovers open out again. The
// bounds never shrink, so a cleared map can be covered again. Column minX and row minY are
// never touched: the cover map carries a margin of one cell around the level.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/tilemap/BoundsInt.h"
#include "engine/tilemap/LevelTile.h"
#include "engine/tilemap/Tilemap.h"
#include "game/core/GameComponent.h"
#include "game/world/WorldLinks.h"

class NightControl : public GameComponent {
public:
    engine::Ref<engine::Tilemap> _cover;
    engine::TileRef _nightTile;
    engine::TileRef _eveningTile;
    engine::TileRef _foqOfWareTile;
    // Game seconds between two steps.
    float _speed = 0.05f;
    // The camp's level and the board's ground (set by the scene's world builder).
    WorldLinks links;

    void Initialize();
    void ShowNightCover();
    void ShowEveningCover();
    void ShowResetCover();
    void FullCover();
    void HideNightCover();
    void DayTurn();
    void OpenArea(int i);

    // The larger of the two exclusive maxima of the bounds.
    static int Counter(const engine::BoundsInt& bounds);
    // The cells of step i, eight arms of i cells each, in drawing order (i * 8 cells).
    static std::vector<engine::Vector3Int> StepCells(const engine::BoundsInt& bounds, int i);

protected:
    engine::Sequence CoverSequence(int uncovers, engine::TileRef tile);
    engine::Sequence UncoverSequence(int limit);
    engine::Sequence UncoverAreaSequence(int limit);

private:
    void SetTileOnPosition(const std::vector<engine::Vector3Int>& CampCels, engine::Vector3Int a,
                           const engine::TileRef& tile);
    int CampLevel();
    std::vector<engine::Vector3Int> AreaOf(int radius);
};
