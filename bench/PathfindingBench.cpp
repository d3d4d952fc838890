// A route request on a large map: the hero at the camp walks to three trees, one after the
// other, and back to the nearest camp cell. Measured as the game makes it (four requests
// through the PathFinder, completed on the next frame), as the engine's bare searches, and as
// Boost.Graph's astar_search over the same cells, in one run; BM_RouteAgainstBoost times the
// game's route and Boost's by turns and prints their ratio. Before any timing the fixture checks
// that the engine's legs are walks as short as Boost's, and stops the run when they are not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/pathfinding/PathFinder.h"
#include "engine/tilemap/HexGeometry.h"
#include "support/ReferenceAStar.h"

using namespace engine;

namespace {

constexpr int kSize = 160;
const Vector3Int kCamp{kSize / 2, kSize / 2, 0};

struct RouteFixture {
    WalkabilityGrid grid;
    std::vector<Vector3Int> trees;      // in route order
    std::vector<Vector3Int> campCells;  // the way back ends on the nearest of these
    std::vector<int> legSteps;          // Boost's steps of each leg, the way back last
    int routeSteps = 0;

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
        CheckAgainstBoost(graph);
    }

    // The engine's legs must be walks over neighbouring walkable cells from the leg's start to
    // its end, exactly as long as Boost's; otherwise the figures compare different work.
    void CheckAgainstBoost(HexGridGraph& graph) {
        BoostHexGraph boost(grid);
        std::vector<int> camp;
        for (auto& c : campCells) camp.push_back(graph.NodeAt(c)->index);
        Vector3Int from = kCamp;
        for (std::size_t leg = 0; leg <= trees.size(); ++leg) {
            const bool back = leg == trees.size();
            const int boostSteps = back ? boost.Steps(from, campCells) : boost.Steps(from, trees[leg]);
            auto nodes = graph.FindPath(graph.NodeAt(from)->index,
                                        back ? camp : std::vector<int>{graph.NodeAt(trees[leg])->index});
            bool walk = !nodes.empty() && graph.Node(nodes.front()).cell == from;
            for (std::size_t i = 1; walk && i < nodes.size(); ++i)
                walk = graph.Node(nodes[i]).walkable &&
                       hex::Distance(graph.Node(nodes[i - 1]).cell, graph.Node(nodes[i]).cell) == 1;
            const Vector3Int end = nodes.empty() ? from : graph.Node(nodes.back()).cell;
            walk = walk &&
                   (back ? std::find(campCells.begin(), campCells.end(), end) != campCells.end() : end == trees[leg]);
            const int steps = static_cast<int>(nodes.size()) - 1;
            if (!walk || boostSteps < 0 || steps != boostSteps) {
                std::fprintf(stderr, "route leg %zu: the engine's path (%d steps%s) differs from Boost's (%d steps)\n",
                             leg, steps, walk ? "" : ", not a walk to the leg's end", boostSteps);
                std::exit(1);
            }
            legSteps.push_back(boostSteps);
            routeSteps += boostSteps;
            from = end;
        }
    }
};

const RouteFixture& Fixture() {
    static RouteFixture f;
    return f;
}

// The route as the game asks for it: four requests to the scene's finder, done on the next frame.
struct GameRoute {
    const RouteFixture& f = Fixture();
    Scene scene;
    PathFinder* finder = scene.CreateObject("Pathfinding")->AddComponent<PathFinder>();
    std::vector<Vector3> bases;

    GameRoute() {
        finder->graph.SetSource(f.grid);
        finder->Scan();
        for (auto& c : f.campCells) bases.push_back(hex::CellCenter(c));
    }
    // The steps of the route; -1 when a request failed or did not complete.
    int Run() {
        int done = 0, steps = 0;
        bool failed = false;
        auto onDone = [&](const std::shared_ptr<Path>& p) {
            ++done;
            failed |= p->error();
            steps += static_cast<int>(p->path.size()) - (p->path.empty() ? 0 : 1);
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
        return done == 4 && !failed ? steps : -1;
    }
};

int BoostRoute(BoostHexGraph& graph, const RouteFixture& f) {
    int steps = 0;
    Vector3Int from = kCamp;
    for (auto& t : f.trees) {
        steps += graph.Steps(from, t);
        from = t;
    }
    return steps + graph.Steps(from, f.campCells);
}

void BM_RouteRequestThroughPathFinder(benchmark::State& state) {
    GameRoute route;
    for (auto _ : state)
        if (route.Run() != route.f.routeSteps) {
            state.SkipWithError("the route request did not complete as long as Boost's");
            break;
        }
    state.counters["steps"] = route.f.routeSteps;
}
BENCHMARK(BM_RouteRequestThroughPathFinder)->Unit(benchmark::kMicrosecond);

void BM_RouteEngineSearch(benchmark::State& state) {
    const auto& f = Fixture();
    HexGridGraph graph;
    graph.SetSource(f.grid);
    graph.Scan();
    std::vector<int> camp;
    for (auto& c : f.campCells) camp.push_back(graph.NodeAt(c)->index);
    for (auto _ : state) {
        int from = graph.NodeAt(kCamp)->index, steps = 0;
        for (auto& t : f.trees) {
            int to = graph.NodeAt(t)->index;
            steps += static_cast<int>(graph.FindPath(from, {to}).size()) - 1;
            from = to;
        }
        steps += static_cast<int>(graph.FindPath(from, camp).size()) - 1;
        if (steps != f.routeSteps) {
            state.SkipWithError("the engine's route is not as long as Boost's");
            break;
        }
    }
    state.counters["steps"] = f.routeSteps;
}
BENCHMARK(BM_RouteEngineSearch)->Unit(benchmark::kMicrosecond);

void BM_RouteBoostAStar(benchmark::State& state) {
    const auto& f = Fixture();
    BoostHexGraph graph(f.grid);
    for (auto _ : state)
        if (BoostRoute(graph, f) != f.routeSteps) {
            state.SkipWithError("Boost's route changed length");
            break;
        }
    state.counters["steps"] = f.routeSteps;
}
BENCHMARK(BM_RouteBoostAStar)->Unit(benchmark::kMicrosecond);

// The game's route and Boost's by turns in each iteration, so that both see the same load:
// the figure is the ratio of their times (goal: at most 1).
void BM_RouteAgainstBoost(benchmark::State& state) {
    GameRoute route;
    BoostHexGraph graph(route.f.grid);
    using Clock = std::chrono::steady_clock;
    Clock::duration game{}, boost{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const int gameSteps = route.Run();
        const auto t1 = Clock::now();
        const int boostSteps = BoostRoute(graph, route.f);
        const auto t2 = Clock::now();
        game += t1 - t0;
        boost += t2 - t1;
        if (gameSteps != route.f.routeSteps || boostSteps != route.f.routeSteps) {
            state.SkipWithError("the routes are not equally long");
            break;
        }
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double gameUs = std::chrono::duration<double, std::micro>(game).count() / n;
    const double boostUs = std::chrono::duration<double, std::micro>(boost).count() / n;
    state.counters["game_us"] = gameUs;
    state.counters["boost_us"] = boostUs;
    state.counters["vs_boost"] = boostUs > 0 ? gameUs / boostUs : 0;
}
BENCHMARK(BM_RouteAgainstBoost)->Unit(benchmark::kMicrosecond);

void BM_FullRescan(benchmark::State& state) {
    const auto& f = Fixture();
    HexGridGraph graph;
    graph.SetSource(f.grid);
    for (auto _ : state) graph.Scan();
}
BENCHMARK(BM_FullRescan)->Unit(benchmark::kMicrosecond);

}  // namespace
