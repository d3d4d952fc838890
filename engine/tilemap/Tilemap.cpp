/*
 * Stores tiles sparsely by cell and converts between cells and world positions through the map
 * object's position and scale. SetTile and RefreshAllTiles both give a cell its object through
 * Instantiate. Changes to cells, bounds or colour raise _version, so a reader can detect a stale
 * picture by comparing numbers.
 */
#include "engine/tilemap/Tilemap.h"

#include <cmath>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/tilemap/HexGeometry.h"

namespace engine {
namespace {
float SafeScale(float s) { return s == 0 ? 1.0f : s; }
}  // namespace

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    Vector3 origin = gameObject ? gameObject->GetPosition() : Vector3{};
    Vector3 scale = gameObject ? gameObject->GetLossyScale() : Vector3{1, 1, 1};
    // Undoes the placement before the hex lookup: with origin x 10 and scale 2, world x 11.732
    // becomes 0.866, which is column 1 in row 0.
    double lx = (static_cast<double>(world.x) - origin.x) / SafeScale(scale.x);
    double ly = (static_cast<double>(world.y) - origin.y) / SafeScale(scale.y);
    Vector3Int cell = hex::PointToCell(lx, ly);
    // PointToCell leaves z at 0, so it is filled in here. Bounded limits the value to 1e9 and
    // turns NaN into 0, which keeps the rounded result inside an int.
    cell.z = static_cast<int>(std::lround(hex::detail::Bounded((world.z - origin.z) / SafeScale(scale.z))));
    return cell;
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    Vector3 origin = gameObject ? gameObject->GetPosition() : Vector3{};
    Vector3 scale = gameObject ? gameObject->GetLossyScale() : Vector3{1, 1, 1};
    return origin + hex::CellCenter(cell).Scale(scale);
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const { return CellToWorld(cell); }

TileRef Tilemap::GetTile(Vector3Int cell) const {
    auto it = _cells.find(cell);
    return it == _cells.end() ? nullptr : it->second.tile;
}

void Tilemap::Instantiate(Vector3Int cell, Cell& entry) {
    entry.object.reset();
    if (!entry.tile || !entry.tile->gameObject || !gameObject) return;
    // A failing template must not undo the tile: the cell keeps it with a null object, and
    // RefreshAllTiles will try again.
    try {
        entry.object = gameObject->scene().Instantiate(entry.tile->gameObject, GetCellCenterWorld(cell), gameObject);
    } catch (const std::exception& e) {
        Debug::LogException("Tile object of '" + entry.tile->name + "' on map '" + name() + "' failed: " + e.what());
    }
}

void Tilemap::SetTile(Vector3Int cell, TileRef tile) {
    auto it = _cells.find(cell);
    if (!tile) {
        if (it == _cells.end()) return;
        if (auto* obj = it->second.object.get()) Destroy(obj);
        _cells.erase(it);
        ++_version;
        return;
    }
    // Assets compare by pointer. Setting the same one returns even if its object has been
    // destroyed since; RefreshAllTiles is what brings that back.
    if (it != _cells.end() && it->second.tile == tile) return;
    if (it == _cells.end()) it = _cells.emplace(cell, Cell{}).first;
    if (auto* obj = it->second.object.get()) Destroy(obj);
    it->second.tile = std::move(tile);
    _bounds = _bounds.Including(cell);
    ++_version;
    // Comes last, so code run by the instantiation already finds the new tile, bounds and version
    // in this map.
    Instantiate(cell, it->second);
}

void Tilemap::ClearAllTiles() {
    for (auto& [cell, entry] : _cells)
        if (auto* obj = entry.object.get()) Destroy(obj);
    _cells.clear();
    ++_version;
}

void Tilemap::RefreshAllTiles() {
    for (auto& [cell, entry] : _cells)
        if (!entry.object && entry.tile && entry.tile->gameObject) Instantiate(cell, entry);
    ++_version;
}

GameObject* Tilemap::GetInstantiatedObject(Vector3Int cell) const {
    auto it = _cells.find(cell);
    return it == _cells.end() ? nullptr : it->second.object.get();
}

void Tilemap::CompressBounds() {
    // Starting from an empty box makes the first cell a 1x1x1 box. Cells (2,1,0) and (4,3,0) give
    // position (2,1,0) and size (3,3,1); a map without tiles ends with empty bounds.
    BoundsInt b{};
    for (auto& [cell, entry] : _cells) b = b.Including(cell);
    _bounds = b;
    ++_version;
}

void Tilemap::ForEachTile(const std::function<void(Vector3Int, const TileRef&)>& fn) const {
    for (auto& [cell, entry] : _cells) fn(cell, entry.tile);
}

void Tilemap::SetColor(Color c) {
    _color = c;
    ++_version;
}

}  // namespace engine
