#pragma once
// Boost.Graph's astar_search over the walkable cells of a WalkabilityGrid: a second, independent
// search to check the engine's path lengths against (tests, level checks) and to measure it
// against (benchmarks). Header only; include it only where Boost is wanted.
//
//   auto mismatches = engine::CompareWithBoost(grid, 200);  // random pairs of walkable cells
//   EXPECT_TRUE(mismatches.empty());
//
// For a loaded level: scan the finder's graph, then compare over its cells, e.g. from the camp
// to every tree: CompareWithBoost(finder->graph.grid(), {{campCell, treeCell}, ...}).
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <algorithm>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engine/pathfinding/HexGridGraph.h"
#include "engine/pathfinding/WalkabilityGrid.h"
#include "engine/tilemap/HexGeometry.h"

namespace engine {

class BoostHexGraph {
public:
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                        boost::property<boost::edge_weight_t, int>>;
    using Vertex = Graph::vertex_descriptor;

    explicit BoostHexGraph(const WalkabilityGrid& grid) : _grid(grid), _vertexOfCell(grid.cells.size(), -1) {
        for (int i = 0; i < static_cast<int>(grid.cells.size()); ++i)
            if (grid.cells[i] == CellKind::Walkable) {
                _vertexOfCell[i] = static_cast<int>(_cells.size());
                _cells.push_back(grid.CellAt(i));
            }
        _graph = Graph(_cells.size());
        for (std::size_t v = 0; v < _cells.size(); ++v)
            for (Vector3Int nb : hex::Neighbours(_cells[v])) {
                int u = VertexOf(nb);
                if (u > static_cast<int>(v)) boost::add_edge(v, static_cast<Vertex>(u), 1, _graph);
            }
        _pred.resize(_cells.size());
        _dist.resize(_cells.size());
    }

    // Vertex of a walkable cell, -1 otherwise.
    int VertexOf(Vector3Int cell) const {
        cell.z = 0;
        return _grid.Contains(cell) ? _vertexOfCell[_grid.Index(cell)] : -1;
    }

    // Steps of the shortest path to the nearest of the targets; -1 when none is reachable.
    int Steps(Vector3Int from, const std::vector<Vector3Int>& targets, Vector3Int* reached = nullptr) {
        int s = VertexOf(from);
        if (s < 0) return -1;
        std::vector<Vector3Int> goals;
        for (auto& t : targets)
            if (VertexOf(t) >= 0) goals.push_back(t);
        if (goals.empty()) return -1;
        Heuristic h(_cells, goals);
        Visitor vis{&_cells, &goals};
        try {
            boost::astar_search(_graph, static_cast<Vertex>(s), h,
                                boost::predecessor_map(&_pred[0]).distance_map(&_dist[0]).visitor(vis));
        } catch (const Found& f) {
            if (reached) *reached = _cells[f.vertex];
            return _dist[f.vertex];
        }
        return -1;
    }
    int Steps(Vector3Int from, Vector3Int to) { return Steps(from, std::vector<Vector3Int>{to}); }

private:
    struct Found {
        Vertex vertex;
    };
    class Heuristic : public boost::astar_heuristic<Graph, int> {
    public:
        Heuristic(const std::vector<Vector3Int>& cells, const std::vector<Vector3Int>& goals)
            : _cells(&cells), _goals(&goals) {}
        int operator()(Vertex v) const {
            int h = std::numeric_limits<int>::max();
            for (auto& g : *_goals) h = std::min(h, hex::Distance((*_cells)[v], g));
            return h;
        }

    private:
        const std::vector<Vector3Int>* _cells;
        const std::vector<Vector3Int>* _goals;
    };
    struct Visitor : boost::default_astar_visitor {
        const std::vector<Vector3Int>* cells;
        const std::vector<Vector3Int>* goals;
        Visitor(const std::vector<Vector3Int>* c, const std::vector<Vector3Int>* g) : cells(c), goals(g) {}
        void examine_vertex(Vertex u, const Graph&) const {
            if (std::find(goals->begin(), goals->end(), (*cells)[u]) != goals->end()) throw Found{u};
        }
    };

    WalkabilityGrid _grid;
    std::vector<int> _vertexOfCell;
    std::vector<Vector3Int> _cells;
    Graph _graph;
    std::vector<Vertex> _pred;
    std::vector<int> _dist;
};

struct PathLengthMismatch {
    Vector3Int from, to;
    int engineSteps, boostSteps;  // -1: no path
};

// Searches every pair with the engine's graph and with Boost.Graph, and returns the pairs whose
// shortest path lengths differ (one finding a path and the other not counts as a difference).
inline std::vector<PathLengthMismatch> CompareWithBoost(const WalkabilityGrid& grid,
                                                        const std::vector<std::pair<Vector3Int, Vector3Int>>& pairs) {
    HexGridGraph graph;
    graph.SetSource(grid);
    graph.Scan();
    BoostHexGraph boostGraph(grid);
    std::vector<PathLengthMismatch> out;
    for (auto& [from, to] : pairs) {
        auto a = graph.NodeAt(from), b = graph.NodeAt(to);
        int engineSteps = -1;
        if (a && b) {
            auto nodes = graph.FindPath(a->index, {b->index});
            if (!nodes.empty()) engineSteps = static_cast<int>(nodes.size()) - 1;
        }
        int boostSteps = boostGraph.Steps(from, to);
        if (engineSteps != boostSteps) out.push_back({from, to, engineSteps, boostSteps});
    }
    return out;
}

// The same over `count` pairs of walkable cells drawn from the seed.
inline std::vector<PathLengthMismatch> CompareWithBoost(const WalkabilityGrid& grid, int count, unsigned seed = 1) {
    std::vector<Vector3Int> walkable;
    for (int i = 0; i < static_cast<int>(grid.cells.size()); ++i)
        if (grid.cells[i] == CellKind::Walkable) walkable.push_back(grid.CellAt(i));
    std::vector<std::pair<Vector3Int, Vector3Int>> pairs;
    if (!walkable.empty()) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<std::size_t> pick(0, walkable.size() - 1);
        for (int i = 0; i < count; ++i) pairs.emplace_back(walkable[pick(rng)], walkable[pick(rng)]);
    }
    return CompareWithBoost(grid, pairs);
}

}  // namespace engine
