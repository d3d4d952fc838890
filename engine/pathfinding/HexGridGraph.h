#pragma once
// The path graph over a hexagonal ground: a node per ground cell, six neighbours per cell, one
// step between neighbours costing 1. A node is walkable unless the walkability predicate says
// otherwise (the game's predicate: water, swamp and obstacle ground, or a tile on the obstacles
// map). Nodes are found again by cell; their positions are the cell centres in thousandths of a
// world unit.
//
// The graph is built by Scan from its source: the ground tile map (read at every scan, so a
// rescan reflects a loaded map) or a fixed WalkabilityGrid. Queries scan a graph that was never
// scanned (since its source was set) first. Owned by the PathFinder; tests and benchmarks may use one directly.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/pathfinding/GraphNode.h"
#include "engine/pathfinding/WalkabilityGrid.h"
#include "engine/tilemap/HexGeometry.h"
#include "engine/tilemap/Tilemap.h"

namespace engine {

class HexGridGraph {
public:
    // Called for each cell that holds a ground tile; false makes the node unwalkable.
    using WalkablePredicate = std::function<bool(Vector3Int cell)>;

    // A node per cell of the ground map with a tile (z 0), placed as the map places its cells.
    void SetSource(Tilemap* ground, WalkablePredicate walkable = {});
    // A fixed grid, its cells placed at the hex centres around `origin`.
    void SetSource(WalkabilityGrid grid, Vector3 origin = {});

    // Rebuilds every node from the source (synchronous).
    void Scan();
    // Scanned since the source was last set.
    bool scanned() const { return _scanned; }
    int scanCount() const { return _scanCount; }
    void EnsureScanned() {
        if (!scanned()) Scan();
    }

    // --- queries (each scans a never-scanned graph first)
    const std::vector<GraphNode>& nodes();
    std::size_t walkableCount();
    // The node of a cell; nullopt when the cell has none.
    std::optional<GraphNode> NodeAt(Vector3Int cell);
    // The walkable node whose position is nearest to the point; nullopt when none is walkable.
    std::optional<GraphNode> GetNearest(Vector3 point);
    // Every walkable node connected to `from`, `from` first, in breadth-first order; an
    // unwalkable node reaches only itself.
    std::vector<GraphNode> GetReachableNodes(const GraphNode& from);
    // The cell under a world point, as the source places its cells.
    Vector3Int PointToCell(Vector3 point) const;
    Vector3 CellToPoint(Vector3Int cell) const;

    // --- searches over node indices of the current scan (the graph must be scanned)
    // A* with the hex distance heuristic from `start` to the nearest of `targets` by path
    // length; the nodes from start to the target reached, or empty when none is reachable. Of
    // equally short paths it takes the one along the straight line from the start (where two
    // steps lie equally near the line, the one to the lower node): the same answer every time.
    std::vector<int> FindPath(int start, const std::vector<int>& targets, int* reachedTarget = nullptr);
    // Shortest paths to each target (empty for targets not reachable), one breadth-first pass.
    std::vector<std::vector<int>> FindPathsToAll(int start, const std::vector<int>& targets);
    const GraphNode& Node(int index) const { return _nodes[index]; }
    // The cells of the last scan: what a check against another search takes
    // (tests/support/ReferenceAStar.h).
    const WalkabilityGrid& grid() const { return _grid; }
    // Indices of the walkable neighbours of a node (-1 where none).
    const std::array<int, 6>& Links(int index) const { return _hops[index].links; }
    // Nodes the last search opened (for benchmarks and tests of the heuristic).
    std::size_t lastSearchExpanded() const { return _lastExpanded; }

private:
    void BuildFromGrid(const WalkabilityGrid& grid);
    int NodeIndexAt(Vector3Int cell) const;
    int Heuristic(int node, int* nearestTarget) const;
    std::optional<GraphNode> NearestByScan(Vector3 point) const;
    std::uint32_t NextSearch();

    // Source
    Ref<Tilemap> _ground;
    bool _fromTilemap = false;
    WalkablePredicate _walkable;
    WalkabilityGrid _fixed;
    Vector3 _origin{};
    Vector3 _scale{1, 1, 1};

    // Scan
    int _scanCount = 0;
    bool _scanned = false;
    WalkabilityGrid _grid;
    std::vector<int> _nodeOfCell;  // per grid cell, -1 when no node
    std::vector<GraphNode> _nodes;
    std::size_t _walkableNodes = 0;
    // What a search reads of a node, worked out once per scan and kept in one place so that an
    // expansion reads one place: the walkable neighbours, the axial cell and the cell centre.
    struct Hop {
        std::array<int, 6> links;
        hex::Axial axial;
        float x, y;
    };
    std::vector<Hop> _hops;

    // Search scratch, stamped per search so nothing is cleared between searches
    struct Visit {
        std::uint32_t seen = 0, closed = 0;
        int g = 0, parent = -1;
    };
    std::uint32_t _search = 0;
    std::vector<Visit> _visit;
    std::vector<std::uint32_t> _target;
    std::vector<Vector3Int> _targetCells;
    std::vector<hex::Axial> _targetAxial;
    std::vector<Vector3> _targetCentre;
    // The open list, bucketed by f and h (see FindPath); kept between searches.
    struct Open {
        double off;
        int node;
    };
    static constexpr int kLevels = 4;
    struct Level {
        std::size_t count = 0;
        int minH = 0, maxH = -1;
    };
    std::vector<std::vector<Open>> _buckets;  // kLevels rows of (largest h + 1) buckets
    std::array<Level, kLevels> _levels{};
    int _bucketRow = 0;
    std::vector<int> _queue;  // breadth-first scratch
    std::size_t _lastExpanded = 0;
};

}  // namespace engine
