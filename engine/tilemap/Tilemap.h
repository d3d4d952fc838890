#pragma once
// A hexagonal tile map: the component on a map object that holds one tile asset per cell, the
// object instantiated from each asset's template, and the cell bounds the tiles have occupied.
// The game's ground, obstacles and cover maps are Tilemaps; the path graph scans the ground map
// and the TilemapRenderer draws the cells.
//
// Cells follow the geometry of HexGeometry.h, placed at the map object's world position and
// scaled by its scale. Bounds grow with every set tile and never shrink when cells are cleared
// (the night cover walks the whole extent again after uncovering it); CompressBounds shrinks
// them on request.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tilemap/BoundsInt.h"
#include "engine/tilemap/LevelTile.h"

namespace engine {

class Tilemap : public Component {
public:
    // --- geometry (world space, through the map object's position and scale)
    Vector3Int WorldToCell(Vector3 world) const;
    // The cell's reference point; for these hex maps it is the hexagon's centre.
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;

    // --- tiles
    // The asset in the cell; nullptr when the cell is empty.
    TileRef GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const { return _cells.count(cell) != 0; }
    // Sets the cell to the asset (nullptr clears it). A different asset destroys the cell's
    // previous object and instantiates the new asset's template at the cell centre, under the
    // map object; setting the asset a cell already holds changes nothing.
    void SetTile(Vector3Int cell, TileRef tile);
    // Empties every cell and destroys their objects; the bounds stay.
    void ClearAllTiles();
    // Redraws every cell, and instantiates again the objects of cells whose object was destroyed
    // by someone else, so every cell with a template has its object.
    void RefreshAllTiles();
    // The object instantiated for the cell's tile; nullptr when none (or it was destroyed).
    GameObject* GetInstantiatedObject(Vector3Int cell) const;

    // Min inclusive, max exclusive; empty (size 0) until the first tile is set.
    BoundsInt cellBounds() const { return _bounds; }
    // Shrinks the bounds to the cells that hold a tile now.
    void CompressBounds();

    std::size_t tileCount() const { return _cells.size(); }
    // Every cell with a tile, in ascending x and, within a column, ascending y. The callback
    // must not change this map.
    void ForEachTile(const std::function<void(Vector3Int cell, const TileRef& tile)>& fn) const;
    // Bumped by every change of a cell, of the colour, and by RefreshAllTiles.
    std::uint64_t version() const { return _version; }

    // Multiplies the colour of every tile (the cover maps are translucent).
    Color color() const { return _color; }
    void SetColor(Color c);

private:
    struct Cell {
        TileRef tile;
        Ref<GameObject> object;
    };
    void Instantiate(Vector3Int cell, Cell& entry);

    std::map<Vector3Int, Cell> _cells;
    BoundsInt _bounds{};
    Color _color{1, 1, 1, 1};
    std::uint64_t _version = 0;
};

}  // namespace engine
