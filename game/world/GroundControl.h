#pragma once
// The ground map's scene component. It answers the other parts' questions about cells (the tile
// component at a point, whether a point is on the base, the camp cells, free spots for animals),
// turns a tap into a route point or its removal, paints the camp area and the fire, replaces
// worked trees, and passes map loading and saving to the tile-map manager and the animals' save
// to the spawner. Initialised once by the main board; reached as gm->mainBoard->ground.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tilemap/LevelTile.h"
#include "engine/tilemap/Tilemap.h"
#include "game/core/GameComponent.h"
#include "game/world/WorldLinks.h"

class AnimalSpawnControl;
class TilemapManager;
class TileControl;
class PointInfoControl;
class WaypointsControl;

class GroundControl : public GameComponent {
public:
    engine::Ref<AnimalSpawnControl> _animals;
    engine::Ref<TilemapManager> _mapManager;
    engine::Ref<engine::Tilemap> _ground;
    engine::Ref<engine::Tilemap> _cover;
    engine::Ref<WaypointsControl> _path;
    engine::Ref<PointInfoControl> pointInfo;
    // The parts above the world (set by the scene's world builder).
    WorldLinks links;
    engine::TileRef _fireTile;
    engine::TileRef _fireOffTile;
    engine::TileRef _campTile;
    engine::TileRef _stumpTile;
    engine::TileRef _clearTile;

    void Initialize();

    // Map loading: each clears the ground map, calls the manager, then refreshes the ground map.
    void LoadTutorialMap();
    void LoadRandomMap();
    void ReloadCurrentMap();
    void LoadCurrentMap();
    // The day's map file and animal file; each throws what its write met (FileHandlerError).
    void SaveState(int day);
    void SaveMap(int day);
    void SaveAnimals(int day);
    // Removes the day's animal file, left by a new day's confirmation that was cut short.
    void DiscardAnimals(int day);
    // Loads the day's map; "" or why it gave none (see TilemapManager::LoadSave).
    std::string LoadState(int day);
    void SpawnAnimals();
    void SpawnTutorialAnimal();

    // The tile component of the object in the point's cell; nullptr when there is none.
    TileControl* GetTileControlByPosition(engine::Vector3 point) const;
    engine::Vector3 GetCellCenterByWorldPosition(engine::Vector3 point) const;
    // True on a Camp or Bonfire cell.
    bool CheckOnBase(engine::Vector3 point) const;
    void DevelopTheTile(engine::Vector3 point);
    void ClearTile(engine::Vector3 point);
    // The origin cell: the fire gone out when isOut, else the burning fire.
    void SetFireTile(bool isOut);
    // Camp tiles within `level` rings of the origin, the fire (by the wood stock) on the origin.
    void SetCampTiles(int level);
    // The centre of every Camp cell, the origin last.
    std::vector<engine::Vector3> GetCampPositionList() const;
    // Empty for 0, else the hex area of that radius around the origin cell.
    std::vector<engine::Vector3Int> GetAreaVector3IntList(int radius) const;
    // A walkable point off the base next to a position, after at most 100 tries; the origin
    // point when the origin is off the base or no node was ever found.
    engine::Vector3 GetFreePositionForMove(engine::Vector3 position);
    // A random walkable point off the base reachable from the camp; none when no such cell
    // exists (at most 100 random picks, then a pick among the free nodes themselves).
    std::optional<engine::Vector3> GetFreePositionForSpawn();

    // A tap at a world point (from UserPointerControl).
    void Click(engine::Vector3 point);
    // The cell's tile loses its route point and becomes Unselected.
    void TileUpdate(engine::Vector3 point);
    // Every selected cell of the map loses its route point, whether or not a route still lists it.
    void DeselectAll();

    // What the path graph asks of every ground cell: not water, swamp or an obstacle, and no
    // tile on the obstacles map.
    bool IsWalkable(engine::Vector3Int cell) const;

    // The hex area of a radius around a cell: rows upward, x ascending within a row; empty for a
    // negative radius.
    static std::vector<engine::Vector3Int> GetNeighbours(engine::Vector3Int centre, int radius);

    static constexpr int kMoveTries = 100;
    static constexpr int kSpawnPicks = 100;

private:
    engine::Vector3Int GetTileIndexByPosition(engine::Vector3 point) const;
    bool PointIsAvailable(engine::Vector3Int cell) const;
    void SetCampTilesWithPause(int level);
};
