/*
 * Answers what lies at a point of the hex map, changes its cells and carries out taps. World
 * points become cells through GetTileIndexByPosition, and what a tap has done to a cell is kept in
 * the TileControl on that cell's object. Maps are loaded by _mapManager, while animals, path
 * points and the hero's figures are reached through links. Initialize must run before the restart
 * and new game events can reload the map. Laying the camp rescans the path graph, from which both
 * free-position searches draw their points.
 */
#include "game/world/GroundControl.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/pathfinding/PathFinder.h"
#include "engine/tilemap/HexGeometry.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/ui/SoundManager.h"
#include "game/ui/SoundType.h"
#include "game/world/CubeCoordinateTool.h"
#include "game/world/PointInfoControl.h"
#include "game/world/TileControl.h"
#include "game/world/TileType.h"
#include "game/world/TilemapManager.h"

using engine::Vector3;
using engine::Vector3Int;

namespace {
constexpr Vector3 kOrigin{0, 0, 0};
constexpr Vector3Int kOriginCell{0, 0, 0};

// Each cell of the map's bounds that has a tile component, with its cell.
template <class Visit>
void ForEachTileControl(engine::Tilemap& map, Visit visit) {
    engine::BoundsInt b = map.cellBounds();
    for (int x = b.xMin(); x < b.xMax(); ++x)
        for (int y = b.yMin(); y < b.yMax(); ++y) {
            engine::GameObject* obj = map.GetInstantiatedObject({x, y, 0});
            if (TileControl* tile = obj ? obj->GetComponent<TileControl>() : nullptr) visit(Vector3Int{x, y, 0}, *tile);
        }
}

// The taps' sounds; none without a sound part.
void PlaySound(GameManager* gm, SoundType sound) {
    if (gm && gm->soundManager) gm->soundManager->PlaySound(sound);
}
}  // namespace

// Lists every cell within radius steps, the centre included; a negative radius gives none. Cube
// coordinates are used because the x offsets of neighbours differ between odd and even rows. The
// limits on dr keep the third coordinate within the radius too: for radius 1, dq = -1, 0 and 1
// give 2, 3 and 2 cells, the 7 that 3 * 1 * 2 + 1 reserves.
std::vector<Vector3Int> GroundControl::GetNeighbours(Vector3Int centre, int radius) {
    std::vector<Vector3Int> cells;
    if (radius < 0) return cells;
    const auto r = static_cast<std::size_t>(radius);
    cells.reserve(3 * r * (r + 1) + 1);
    const Cube c = CubeCoordinateTool::Vector3IntToCubePosition(centre);
    for (int dq = -radius; dq <= radius; ++dq)
        for (int dr = std::max(-radius, -dq - radius); dr <= std::min(radius, -dq + radius); ++dr)
            cells.push_back(
                CubeCoordinateTool::CubeToVector3IntPosition(CubeCoordinateTool::CubeAdd(c, Cube(dq, dr, -dq - dr))));
    return cells;
}

void GroundControl::Initialize() {
    SetGameManagerLink();
    Show();
    SetCampTiles(links.campLevel());
    auto& events = *engine::Require(gm.get(), "game manager").eventManager;
    events.OnRestartEvent.AddListener(this, &GroundControl::ReloadCurrentMap);
    events.OnStartNewGameEvent.AddListener(this, &GroundControl::LoadRandomMap);
    _mapManager->Initialize();
    links.initializeAnimals(this);
}

void GroundControl::LoadTutorialMap() {
    // Cleared first, as in the other loads below, so that no cell of the previous map remains
    // where the new one has none.
    _ground->ClearAllTiles();
    _mapManager->LoadTutorialMap();
    _ground->RefreshAllTiles();
}

void GroundControl::LoadRandomMap() {
    _ground->ClearAllTiles();
    _mapManager->LoadRandomMap();
    _ground->RefreshAllTiles();
}

void GroundControl::ReloadCurrentMap() {
    _ground->ClearAllTiles();
    _mapManager->ReloadCurrentMap();
    _ground->RefreshAllTiles();
}

void GroundControl::LoadCurrentMap() {
    _ground->ClearAllTiles();
    // This form of LoadSave takes no day as an argument, so the day is put in place before the
    // call.
    _mapManager->_saveDay = links.currentDay();
    _mapManager->LoadSave();
    _ground->RefreshAllTiles();
}

void GroundControl::SaveState(int day) {
    SaveMap(day);
    SaveAnimals(day);
}

void GroundControl::SaveMap(int day) { _mapManager->CreateSave(day); }
void GroundControl::SaveAnimals(int day) { links.saveAnimals(day); }
void GroundControl::DiscardAnimals(int day) { links.discardAnimals(day); }

std::string GroundControl::LoadState(int day) { return _mapManager->LoadSave(day); }

void GroundControl::SpawnAnimals() { links.spawnAnimals(); }
void GroundControl::SpawnTutorialAnimal() { links.spawnTutorialAnimal(); }

Vector3Int GroundControl::GetTileIndexByPosition(Vector3 point) const { return _ground->WorldToCell(point); }

// A cell is open while no cover tile lies on it, and without a cover map every cell is open. Click
// asks this only during the first run.
bool GroundControl::PointIsAvailable(Vector3Int cell) const { return !_cover || !_cover->GetTile(cell); }

TileControl* GroundControl::GetTileControlByPosition(Vector3 point) const {
    engine::GameObject* obj = _ground->GetInstantiatedObject(GetTileIndexByPosition(point));
    return obj ? obj->GetComponent<TileControl>() : nullptr;
}

Vector3 GroundControl::GetCellCenterByWorldPosition(Vector3 point) const {
    return _ground->GetCellCenterWorld(GetTileIndexByPosition(point));
}

// A cell without a tile component is not base, so a point off the map answers false as well.
bool GroundControl::CheckOnBase(Vector3 point) const {
    TileControl* tile = GetTileControlByPosition(point);
    return tile && (tile->type == MyTileType::Camp || tile->type == MyTileType::Bonfire);
}

void GroundControl::DevelopTheTile(Vector3 point) { _ground->SetTile(GetTileIndexByPosition(point), _stumpTile); }

void GroundControl::ClearTile(Vector3 point) { _ground->SetTile(GetTileIndexByPosition(point), _clearTile); }

void GroundControl::SetFireTile(bool isOut) { _ground->SetTile(kOriginCell, isOut ? _fireOffTile : _fireTile); }

void GroundControl::SetCampTiles(int level) { SetCampTilesWithPause(level); }

// Lays camp on every cell within level steps of the origin: 6 cells for level 1, 18 for level 2,
// none for level 0. The origin itself is skipped because it holds the fire, which is set
// afterwards as burning or out by the wood left.
void GroundControl::SetCampTilesWithPause(int level) {
    bool workedOver = false;
    for (const Vector3Int& cell : GetNeighbours(kOriginCell, level)) {
        if (cell == kOriginCell) continue;
        // The state has to be read before SetTile puts the camp tile in this cell's place.
        if (engine::GameObject* obj = _ground->GetInstantiatedObject(cell))
            if (TileControl* tile = obj->GetComponent<TileControl>(); tile && tile->state == MyTileState::InProcess)
                workedOver = true;
        _ground->SetTile(cell, _campTile);
    }
    SetFireTile(links.woodQuantity() == 0);
    // A camp cell is walkable whatever lay there before (a higher fire turns swamp into camp): the
    // path graph must know, or the way home ends short of a camp cell it counts as the nearest.
    if (engine::PathFinder* finder = engine::PathFinder::Active()) finder->Scan();
    // The tree he was working is camp now: the work ends as a tap on it would end it, and the
    // walker goes on over the new camp.
    if (workedOver && gm && gm->eventManager) gm->eventManager->OnTobrinWorkStop.Invoke();
}

std::vector<Vector3> GroundControl::GetCampPositionList() const {
    std::vector<Vector3> list;
    ForEachTileControl(*_ground, [&](Vector3Int cell, const TileControl& tile) {
        if (tile.type == MyTileType::Camp) list.push_back(_ground->GetCellCenterWorld(cell));
    });
    // The origin holds the fire, not a camp tile, so it is added by hand; the list is therefore
    // never empty.
    list.push_back(kOrigin);
    return list;
}

std::vector<Vector3Int> GroundControl::GetAreaVector3IntList(int radius) const {
    // GetNeighbours would return the origin cell for radius 0; here that radius means no area.
    // Larger radii do include the origin.
    if (radius == 0) return {};
    return GetNeighbours(kOriginCell, radius);
}

Vector3 GroundControl::GetFreePositionForMove(Vector3 position) {
    // The origin counts as base while the fire lies there, which gets the loop started. If no try
    // lands off the base, a base point is returned, and the caller has to read that as no free
    // spot.
    Vector3 candidate = kOrigin;
    const Vector3Int from = GetTileIndexByPosition(position);
    // Up to seven cells, the animal's own among them, so a draw may also leave it where it stands.
    const auto area = GetNeighbours(from, 1);
    for (int tries = 0; tries < kMoveTries && CheckOnBase(candidate); ++tries) {
        const Vector3Int& cell =
            area[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(area.size())))];
        engine::PathFinder* finder = engine::PathFinder::Active();
        if (!finder) continue;
        auto node = finder->GetNearest(_ground->CellToWorld(cell));
        // The node nearest a swamp or water cell may lie beyond it: the straight move there would
        // cross it. Only a step to a neighbour (or staying) keeps the way on walkable cells.
        if (node && engine::hex::Distance(GetTileIndexByPosition(node->Position()), from) <= 1)
            candidate = node->Position();
    }
    return candidate;
}

std::optional<Vector3> GroundControl::GetFreePositionForSpawn() {
    engine::PathFinder* finder = engine::PathFinder::Active();
    if (!finder) return std::nullopt;
    // Starting from the node nearest the fire limits the choice to nodes connected with the camp,
    // so no animal is put on ground cut off from it. Nothing is returned without a path graph,
    // without a start node or when all reachable nodes are base.
    auto start = finder->GetNearest(kOrigin);
    if (!start) return std::nullopt;
    std::vector<Vector3> nodes;
    for (const auto& node : finder->GetReachableNodes(*start)) nodes.push_back(node.Position());
    if (nodes.empty()) return std::nullopt;
    // Random picks avoid a tile lookup for every node. With 200 nodes of which 20 are base, one
    // pick fails 1 time in 10, so the full filter below is seldom needed.
    for (int pick = 0; pick < kSpawnPicks; ++pick) {
        Vector3 candidate = nodes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(nodes.size())))];
        if (!CheckOnBase(candidate)) return candidate;
    }
    // Mostly base: choose among the free nodes themselves, if there are any.
    std::erase_if(nodes, [this](const Vector3& p) { return CheckOnBase(p); });
    if (nodes.empty()) return std::nullopt;
    return nodes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(nodes.size())))];
}

// Three sources can each block a cell: the kind of its tile, the type on its object and the
// obstacle map. A cell with none of them counts as walkable, so a caller that may ask about cells
// off the map must test for a tile first.
bool GroundControl::IsWalkable(Vector3Int cell) const {
    if (engine::TileRef tile = _ground->GetTile(cell)) {
        auto kind = tile->TypeAs<TileType>();
        if (kind == TileType::Water || kind == TileType::Swamp) return false;
    }
    if (engine::GameObject* obj = _ground->GetInstantiatedObject(cell))
        if (TileControl* control = obj->GetComponent<TileControl>())
            if (control->type == MyTileType::Water || control->type == MyTileType::Swamp ||
                control->type == MyTileType::Obstacle)
                return false;
    if (_mapManager && _mapManager->_obstaclesMap && _mapManager->_obstaclesMap->HasTile(cell)) return false;
    return true;
}

void GroundControl::TileUpdate(Vector3 point) {
    if (TileControl* tile = GetTileControlByPosition(point)) {
        // Only lets go of the point. Taking it off the path is up to the caller, as Click does
        // before it calls this.
        tile->point.reset();
        tile->state = MyTileState::Unselected;
    }
}

void GroundControl::DeselectAll() {
    ForEachTileControl(*_ground, [](Vector3Int, TileControl& tile) {
        // Leaves a tile that is being worked on untouched, so clearing the selection does not end
        // the work. The return skips this tile only; the walk goes on.
        if (tile.state != MyTileState::Selected) return;
        tile.point.reset();
        tile.state = MyTileState::Unselected;
    });
}

void GroundControl::Click(Vector3 point) {
    const Vector3Int cell = GetTileIndexByPosition(point);
    // Snapping to the centre gives every tap within a cell the same path point.
    const Vector3 centre = _ground->GetCellCenterWorld(cell);
    // Held as a Ref because the calls below can lead to the tile being replaced; it is tested
    // again after the tutorial's links and after the work-stop event.
    engine::Ref<TileControl> tile = GetTileControlByPosition(centre);
    if (!tile) return;

    // During the first run only a tap on an uncovered tree, oak or animal goes on; others end
    // here. The animal test takes the raw point, since an animal may stand away from the cell's
    // centre.
    if (gm && gm->isFirstRun) {
        if (!PointIsAvailable(cell)) return;
        if (tile->type == MyTileType::Tree || tile->type == MyTileType::Oak) {
            links.selectTree();
        } else if (_animals && links.animalOnPosition(point)) {
            links.selectAnimal();
        } else {
            return;
        }
        if (!tile) return;
    }
    // BoardViewControl::TakesTaps holds the same rule. The two must change together, or the camera
    // may leave a tappable cell out of view.
    if (tile->type == MyTileType::Water || tile->type == MyTileType::Swamp) return;

    switch (tile->state) {
        case MyTileState::Unselected:
            tile->point = _path ? links.addPoint(centre) : nullptr;
            if (pointInfo) pointInfo->Show(tile.get(), centre);
            tile->state = MyTileState::Selected;
            PlaySound(gm.get(), SoundType::select);
            break;
        case MyTileState::Selected:
            // Must come before TileUpdate, which resets tile->point; in the other order there
            // would be no point left to hand over.
            if (_path) links.deletePoint(tile->point.get());
            TileUpdate(centre);
            if (pointInfo) pointInfo->Hide();
            tile->state = MyTileState::Unselected;
            PlaySound(gm.get(), SoundType::unselect);
            break;
        case MyTileState::InProcess:
            engine::Require(gm.get(), "game manager").eventManager->OnTobrinWorkStop.Invoke();
            if (tile) tile->state = MyTileState::Unselected;
            PlaySound(gm.get(), SoundType::unselect);
            break;
    }
}
