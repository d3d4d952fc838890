// A route request on a large map: the hero at the camp walks to three trees, one after the
// other, and back to the nearest camp cell. Measured as the game makes it (four requests
// through the PathFinder, completed on the next frame), as the engine's bare searches, and as
// Boost.Graph's astar_search over the same cells, in one run.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/pathfinding/PathFinder.h"
#include "engine/pathfinding/ReferenceAStar.h"
#include "engine/tilemap/HexGeometry.h"

using namespace engine;

namespace {

constexpr int kSize = 160;
const Vector3Int kCamp{kSize / 2, kSize / 2, 0};

struct RouteFixture {
    WalkabilityGrid grid;
    std::vector<Vector3Int> trees;      // in route order
    std::vector<Vector3Int> campCells;  // the way back ends on the nearest of these

    RouteFixture() {
        std::vector<Vector3Int> clear;
        for (int y = -2; y <= 2; ++y)
            for (int x = -2; x <= 2; ++x) {
                Vector3Int c{kCamp.x + x, kCamp.y + y, 0};
                if (hex::Distance(kCamp, c) <= 1) campCells.push_back(c);
                if (hex::Distance(kCamp, c) <= 2) clear.push_back(c);
            }
        grid = WalkabilityGrid::Generate(kSize, kSize, 0.3, 42, clear);
        // Trees far out in three directions, on cells the camp can reach.
        HexGridGraph graph;
        graph.SetSource(grid);
        auto reachable = graph.GetReachableNodes(*graph.NodeAt(kCamp));
        for (Vector3Int want :
             {Vector3Int{10, kSize - 12, 0}, Vector3Int{kSize - 10, kSize - 20, 0}, Vector3Int{kSize - 15, 8, 0}}) {
            Vector3Int best = kCamp;
            for (auto& n : reachable)
                if (hex::Distance(n.cell, want) < hex::Distance(best, want)) best = n.cell;
            trees.push_back(best);
        }
    }
};

const RouteFixture& Fixture() {
    static RouteFixture f;
    return f;
}

void BM_RouteRequestThroughPathFinder(benchmark::State& state) {
    const auto& f = Fixture();
    Scene scene;
    auto* finder = scene.CreateObject("Pathfinding")->AddComponent<PathFinder>();
    finder->graph.SetSource(f.grid);
    finder->Scan();
    std::vector<Vector3> bases;
    for (auto& c : f.campCells) bases.push_back(hex::CellCenter(c));
    std::size_t steps = 0;
    for (auto _ : state) {
        int done = 0;
        bool failed = false;
        auto onDone = [&](const std::shared_ptr<Path>& p) {
            ++done;
            failed |= p->error();
            steps += p->path.size() - (p->path.empty() ? 0 : 1);
        };
        Vector3 from = hex::CellCenter(kCamp);
        for (auto& t : f.trees) {
            finder->StartPath(ABPath::Construct(from, hex::CellCenter(t), onDone));
            from = hex::CellCenter(t);
        }
        auto back = MultiTargetPath::Construct(from, bases, onDone);
        back->pathsForAll = false;
        finder->StartPath(back);
        scene.Step(1.0f / 60);
        if (done != 4 || failed) {
            state.SkipWithError("the route request did not complete");
            break;
        }
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RouteRequestThroughPathFinder)->Unit(benchmark::kMicrosecond);

void BM_RouteEngineSearch(benchmark::State& state) {
    const auto& f = Fixture();
    HexGridGraph graph;
    graph.SetSource(f.grid);
    graph.Scan();
    std::vector<int> camp;
    for (auto& c : f.campCells) camp.push_back(graph.NodeAt(c)->index);
    std::size_t steps = 0;
    for (auto _ : state) {
        int from = graph.NodeAt(kCamp)->index;
        for (auto& t : f.trees) {
            int to = graph.NodeAt(t)->index;
            steps += graph.FindPath(from, {to}).size() - 1;
            from = to;
        }
        steps += graph.FindPath(from, camp).size() - 1;
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RouteEngineSearch)->Unit(benchmark::kMicrosecond);

void BM_RouteBoostAStar(benchmark::State& state) {
    const auto& f = Fixture();
    BoostHexGraph graph(f.grid);
    std::size_t steps = 0;
    for (auto _ : state) {
        Vector3Int from = kCamp;
        for (auto& t : f.trees) {
            steps += graph.Steps(from, t);
            from = t;
        }
        steps += graph.Steps(from, f.campCells);
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RouteBoostAStar)->Unit(benchmark::kMicrosecond);

void BM_FullRescan(benchmark::State& state) {
    const auto& f = Fixture();
    HexGridGraph graph;
    graph.SetSource(f.grid);
    for (auto _ : state) graph.Scan();
}
BENCHMARK(BM_FullRescan)->Unit(benchmark::kMicrosecond);

}  // namespace
