// Whole games by the sensible player with the default tuning, on each shipped level at a few
// seeds: the days reached, the battles and whether he won are reported beside the time a game
// takes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/driver/HeadlessDriver.h"
#include "support/player/SensiblePlayer.h"

namespace {

void BM_DefaultGameDaysReached(benchmark::State& state) {
    engine::Debug::SetConsole(false);
    const int level = static_cast<int>(state.range(0));
    const auto seed = static_cast<std::uint64_t>(state.range(1));
    std::string tmpl = (std::filesystem::temp_directory_path() / "fenwatch-bench-game-XXXXXX").string();
    const std::string data = mkdtemp(tmpl.data());
    SensiblePlayer::Outcome outcome;
    for (auto _ : state) {
        engine::AppPaths::Configure("fenwatch", data);
        engine::PlayerPrefs::Open(":memory:");
        HeadlessOptions options;
        options.seed = seed;
        options.prefs = {"isFirstRun=int:0"};
        HeadlessDriver driver(options);
        std::ostringstream out;
        if (!driver.Execute("load-level " + std::to_string(level), out).empty()) {
            state.SkipWithError("no such level");
            break;
        }
        driver.scene().StepFrames(10);
        SensiblePlayer player(driver);
        outcome = player.Play(60LL * 60 * 60 * 4);
    }
    state.counters["days"] = outcome.day;
    state.counters["battles"] = outcome.battles;
    state.counters["victory"] = outcome.victory ? 1 : 0;
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_DefaultGameDaysReached)
    ->ArgNames({"level", "seed"})
    ->ArgsProduct({{1, 2, 3, 4}, {1, 7, 2026}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
