// A route request on the largest shipped level, as the game builds it: the hero at the fire
// walks to three trees (the farthest ones by path, in turn) and back to the nearest camp cell.
// Measured through the scene's PathFinder (four requests, completed on the next frame) and with
// Boost.Graph's astar_search on the same graph, in one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/pathfinding/PathFinder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tilemap/HexGeometry.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/scene/Builders.h"
#include "game/scene/Links.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/world/GroundControl.h"
#include "game/world/TileControl.h"
#include "game/world/WorldLayout.h"
#include "support/ReferenceAStar.h"

using namespace engine;

namespace {

// The world both benchmarks share. The constructor builds the scene, tries each level, settles on
// one and works out the trees and camp cells of the route there.
struct WorldRoute {
    Scene scene;
    GroundControl* ground = nullptr;
    PathFinder* finder = nullptr;
    int level = 0;
    // Up to three tree or oak cells, longest path first.
    std::vector<Vector3Int> trees;
    std::vector<Vector3Int> campCells;

    WorldRoute() {
        Debug::SetConsole(false);
        PlayerPrefs::Open(":memory:");
        RemoteConfigManager::ReadLocalRemoteSettings();
        scene.MakeCurrent();
        scene.BeginLoad();
        SceneContext ctx{scene, {}};
        ctx.root = scene.CreateObject("Game");
        GameObject* gmObject = scene.CreateObject("GameManager", ctx.root);
        gmObject->SetActive(false);
        auto* gm = gmObject->AddComponent<GameManager>();
        LinkCore(*gm);
        gm->eventManager = gmObject->AddComponent<EventManager>();
        GameManager::instance = gm;
        ctx.gm = gm;
        BuildWorld(ctx);
        scene.EndLoad();
        ground = scene.FindComponent<GroundControl>();
        finder = scene.FindComponent<PathFinder>();
        ground->Initialize();

        // The largest level: the most walkable nodes.
        std::size_t most = 0;
        for (int n = 1; n <= WorldLayout::kMapsCount; ++n) {
            Load(n);
            // The comparison is strict, so the first of two equally large levels is kept. The
            // comma puts both assignments under the if.
            if (finder->graph.walkableCount() > most) most = finder->graph.walkableCount(), level = n;
        }
        // The loop leaves the last level loaded, so the chosen one has to be loaded again before
        // its tiles are read.
        Load(level);
        auto start = *finder->graph.NodeAt({0, 0, 0});
        std::vector<std::pair<int, Vector3Int>> byLength;
        ground->_ground->ForEachTile([&](Vector3Int c, const TileRef&) {
            GameObject* obj = ground->_ground->GetInstantiatedObject(c);
            TileControl* t = obj ? obj->GetComponent<TileControl>() : nullptr;
            // Cells without an object or a TileControl take no part in the route.
            if (!t) return;
            if (t->type == MyTileType::Camp) campCells.push_back(c);
            if (t->type == MyTileType::Tree || t->type == MyTileType::Oak) {
                int steps =
                    static_cast<int>(finder->graph.FindPath(start.index, {finder->graph.NodeAt(c)->index}).size());
                byLength.push_back({steps, c});
            }
        });
        // Reverse iterators sort in descending order. Trees with equally long paths are ordered by
        // their cell, so the choice does not depend on the order of the visit.
        std::sort(byLength.rbegin(), byLength.rend());
        for (int i = 0; i < 3 && i < static_cast<int>(byLength.size()); ++i) trees.push_back(byLength[i].second);
    }
    // The scan must follow the reload, or the graph would still describe the previous map when
    // walkableCount and FindPath are asked about this one.
    void Load(int n) {
        PlayerPrefs::SetInt("CurrentMapIndex", n);
        ground->ReloadCurrentMap();
        finder->Scan();
    }
};

WorldRoute& Fixture() {
    // Built on the first call and kept until the process ends. Both benchmarks call this ahead of
    // their timed loop, so building the world is not measured.
    static WorldRoute f;
    return f;
}

void BM_ShippedLevelRouteThroughPathFinder(benchmark::State& state) {
    auto& f = Fixture();
    std::vector<Vector3> bases;
    for (auto& c : f.campCells) bases.push_back(f.ground->_ground->GetCellCenterWorld(c));
    // The origin is a goal beside the camp cells, here and in the Boost benchmark, so both search
    // for the same set.
    bases.push_back({0, 0, 0});
    std::size_t steps = 0;
    for (auto _ : state) {
        int done = 0;
        bool failed = false;
        auto onDone = [&](const std::shared_ptr<Path>& p) {
            ++done;
            failed |= p->error();
            // Counts moves, not points: a path of 5 points adds 4. An empty path adds 0, where a
            // plain size() - 1 would wrap around.
            steps += p->path.size() - (p->path.empty() ? 0 : 1);
        };
        Vector3 from{0, 0, 0};
        for (auto& t : f.trees) {
            Vector3 to = f.ground->_ground->GetCellCenterWorld(t);
            f.finder->StartPath(ABPath::Construct(from, to, onDone));
            // The next leg starts at this tree, and after the loop `from` is the last tree, where
            // the way back begins.
            from = to;
        }
        auto back = MultiTargetPath::Construct(from, bases, onDone);
        // Asks for one route to any of the bases instead of a route to each.
        back->pathsForAll = false;
        f.finder->StartPath(back);
        // The callbacks write to locals of this iteration, so the requests have to complete in
        // this one step.
        f.scene.Step(1.0f / 60);
        // Three trees and the way back make four; a level with only two trees would end here with
        // the error.
        if (done != 4 || failed) {
            state.SkipWithError("the route request did not complete");
            break;
        }
    }
    state.counters["level"] = f.level;
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShippedLevelRouteThroughPathFinder)->Unit(benchmark::kMicrosecond);

void BM_ShippedLevelRouteBoostAStar(benchmark::State& state) {
    auto& f = Fixture();
    // Made before the timed loop, so only the searches are measured.
    BoostHexGraph graph(f.finder->graph.grid());
    // A copy, because adding the origin to the fixture's own list would change it for later users.
    std::vector<Vector3Int> bases = f.campCells;
    bases.push_back({0, 0, 0});
    std::size_t steps = 0;
    for (auto _ : state) {
        Vector3Int from{0, 0, 0};
        for (auto& t : f.trees) {
            steps += graph.Steps(from, t);
            from = t;
        }
        // One search over all the bases, the counterpart of the MultiTargetPath request.
        steps += graph.Steps(from, bases);
    }
    state.counters["level"] = f.level;
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShippedLevelRouteBoostAStar)->Unit(benchmark::kMicrosecond);

}  // namespace
