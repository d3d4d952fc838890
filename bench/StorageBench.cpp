// Cost of a durable preference write and of the day-map list files, read and written the way
// the game does it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/storage/AppPaths.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/FileHandler.h"
#include "game/world/TilemapData.h"

namespace fs = std::filesystem;

namespace {
// mkdtemp writes the directory's final name into tmpl, hence the local string; each benchmark that
// calls this deletes the directory itself.
fs::path MakeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "fenwatch-bench-XXXXXX").string();
    return mkdtemp(tmpl.data());
}
}  // namespace

static void BM_PreferenceDurableSetInt(benchmark::State& state) {
    fs::path dir = MakeTempDir();
    engine::PreferenceStore store((dir / "prefs.sqlite3").string());
    int i = 0;
    // The value rises each time, so no write repeats what is already stored.
    for (auto _ : state) store.SetInt("Current15", ++i);
    fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceDurableSetInt)->Unit(benchmark::kMicrosecond);

// The stored copy of the tuning values: 47 writes in one durable batch.
static void BM_PreferenceBatchOf47(benchmark::State& state) {
    fs::path dir = MakeTempDir();
    engine::PreferenceStore store((dir / "prefs.sqlite3").string());
    int i = 0;
    for (auto _ : state) {
        ++i;
        // All 47 writes go into one Batch call, so the time reported is for the whole batch, not
        // for one key.
        store.Batch([&] {
            for (int k = 0; k < 47; ++k) store.SetInt("key" + std::to_string(k), i);
        });
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceBatchOf47)->Unit(benchmark::kMicrosecond);

static void BM_PreferenceGetInt(benchmark::State& state) {
    // An in-memory database keeps the disk out of the measurement; key117 is one of the 200 keys,
    // so the lookup has a value to find.
    engine::PreferenceStore store(":memory:");
    for (int k = 0; k < 200; ++k) store.SetInt("key" + std::to_string(k), k);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("key117"));
}
BENCHMARK(BM_PreferenceGetInt);

static void BM_ReadShippedLevel(benchmark::State& state) {
    // The level is read anew in every pass; DoNotOptimize keeps the unused result from being
    // dropped.
    for (auto _ : state) benchmark::DoNotOptimize(FileHandler::ReadListFromResource<TilemapData>("Level_4"));
}
BENCHMARK(BM_ReadShippedLevel)->Unit(benchmark::kMicrosecond);

static void BM_SaveDayMap(benchmark::State& state) {
    fs::path dir = MakeTempDir();
    engine::AppPaths::Configure("fenwatch", dir.string());
    // Read once before the loop, so only the writing is timed; every pass writes to the same path.
    auto map = FileHandler::ReadListFromResource<TilemapData>("Level_4");
    const std::string path = FileHandler::GetSavePath("save_1.txt");
    for (auto _ : state) FileHandler::SaveToJSON(map, path);
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveDayMap)->Unit(benchmark::kMicrosecond);
