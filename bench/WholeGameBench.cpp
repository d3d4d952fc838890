// Whole games by the sensible player with the default tuning, from a level, at a few seeds:
// the days reached (and the battles) are reported beside the time a game takes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/scene/HeadlessDriver.h"
#include "game/scene/SensiblePlayer.h"

namespace {

void BM_DefaultGameDaysReached(benchmark::State& state) {
    engine::Debug::SetConsole(false);
    const auto seed = static_cast<std::uint64_t>(state.range(0));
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
BENCHMARK(BM_DefaultGameDaysReached)->Arg(1)->Arg(7)->Arg(2026)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
