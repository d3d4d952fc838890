// Loading large maps: square ground maps of side N (N x N tiles) set through the game's map
// loader on the headless game scene, and the engine alone instantiating one object per tile.
// The time per tile and the end-of-load visits per tile stay flat as the map grows when the
// load is linear.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "game/driver/HeadlessDriver.h"
#include "game/world/TilemapManager.h"

namespace fs = std::filesystem;

namespace {

// mkdtemp overwrites the six X's in place, so the template has to be a writable string; the folder
// already exists when the name is returned.
std::string TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "fenwatch-map-bench-XXXXXX").string();
    return mkdtemp(tmpl.data());
}

// Takes totals summed over the iterations: the tile count is divided back to one map, while time
// and visits are divided by the whole total. One iteration at side 100 reports 10000 tiles.
void Report(benchmark::State& state, long tiles, double seconds, std::size_t visits) {
    state.counters["tiles"] = double(tiles) / double(state.iterations());
    state.counters["usPerTile"] = tiles > 0 ? seconds * 1e6 / double(tiles) : 0;
    state.counters["visitsPerTile"] = tiles > 0 ? double(visits) / double(tiles) : 0;
}

void BM_GameLoadsLargeMap(benchmark::State& state) {
    const int side = int(state.range(0));
    engine::Debug::SetConsole(false);
    const std::string dir = TempDir();
    engine::AppPaths::Configure("fenwatch", dir);
    engine::PlayerPrefs::Open(engine::AppPaths::PreferencesPath());
    HeadlessOptions options;
    options.seed = 1;
    options.prefs = {"isFirstRun=int:0"};
    long tiles = 0;
    double seconds = 0;
    std::size_t visits = 0;
    {
        HeadlessDriver driver(options);
        auto* manager = driver.scene().FindComponent<TilemapManager>();
        // The map below uses palette entry 2, so the palette needs at least three entries.
        if (!manager || manager->levelTileList.size() < 3) {
            state.SkipWithError("no map loader in the game scene");
            return;
        }
        // Mostly snow, every fifth cell a tree: palette entries 0 and 2, as the levels use them.
        TilemapData ground;
        ground.key = "Ground";
        // Coordinates are centred on the origin: side 100 runs from -50 to 49. A negative
        // remainder still counts as non-zero, so (-50, -50) sums to -100 and takes entry 2, while
        // (-50, -49) leaves -4 and takes entry 0.
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y)
                ground.tiles.emplace_back(engine::Vector3Int{x - side / 2, y - side / 2, 0}, (x + y) % 5 ? 0 : 2);
        for (auto _ : state) {
            // The scene outlives the iteration and its building may have counted visits already,
            // so only the difference belongs to this load.
            const std::size_t before = driver.scene().endLoadVisits();
            const auto start = std::chrono::steady_clock::now();
            manager->LoadData({ground});
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            visits += driver.scene().endLoadVisits() - before;
            tiles += long(ground.tiles.size());
            // Emptying the map under the same key, and flushing the destroyed objects, stays out
            // of the measured time.
            state.PauseTiming();
            manager->LoadData({TilemapData{"Ground", {}}});
            driver.scene().FlushDestroys();
            state.ResumeTiming();
        }
    }
    // The driver's scope has ended, so its scene is gone before the store closes and the folder is
    // deleted.
    engine::PlayerPrefs::Close();
    fs::remove_all(dir);
    Report(state, tiles, seconds, visits);
}
// Each doubling of the side gives four times the tiles: 10000, 40000, 160000.
BENCHMARK(BM_GameLoadsLargeMap)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

// Gives every tile object a component with an enable callback to run.
struct TileBody : engine::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

void BM_EngineInstantiatesTiles(benchmark::State& state) {
    const int side = int(state.range(0));
    auto tile = std::make_shared<engine::LevelTile>();
    tile->name = "Tile";
    tile->gameObject = engine::Template{"Tile", [](engine::GameObject& root) { root.AddComponent<TileBody>(); }};
    long tiles = 0;
    double seconds = 0;
    std::size_t visits = 0;
    for (auto _ : state) {
        engine::Scene scene;
        scene.MakeCurrent();
        auto* map = scene.CreateObject("Ground")->AddComponent<engine::Tilemap>();
        const auto start = std::chrono::steady_clock::now();
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y) map->SetTile({x, y, 0}, tile);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The scene is new in each iteration, so its count needs no starting value subtracted.
        visits += scene.endLoadVisits();
        tiles += long(side) * side;
    }
    Report(state, tiles, seconds, visits);
}
BENCHMARK(BM_EngineInstantiatesTiles)->Arg(100)->Arg(200)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
