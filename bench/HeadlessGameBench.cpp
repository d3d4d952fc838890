// A scripted 28-day game, headless: each morning Play is pressed, the day and the night run
// until the morning's message opens, and the message is closed, up to the rescue. The hero stays at the camp with
// wood for the whole game. Reports how many times faster than real time the game runs, beside
// the floor: an empty scene stepped through the same frames in the same run.
//
// Arg 0 keeps the data folder on a RAM disk (/dev/shm), so the figure is the game's alone; arg 1
// puts it in the temporary folder, so the figure includes the disk's writes and syncs.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/driver/HeadlessDriver.h"
#include "game/survival/MessageControl.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDays = 28;

std::string TempDir(bool ramDisk) {
    std::error_code ec;
    fs::path base = ramDisk && fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "fenwatch-game-bench-XXXXXX").string();
    return mkdtemp(tmpl.data());
}

double EmptySceneSeconds(long frames) {
    engine::Scene scene;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) scene.Step(HeadlessDriver::kFrameSeconds);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Scripted28DayGame(benchmark::State& state) {
    const bool ramDisk = state.range(0) == 0;
    engine::Debug::SetConsole(false);
    long frames = 0;
    double seconds = 0;
    int days = 0;
    std::string stopped;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = TempDir(ramDisk);
        engine::AppPaths::Configure("fenwatch", dir);
        engine::PlayerPrefs::Open(engine::AppPaths::PreferencesPath());
        HeadlessOptions options;
        options.seed = 1;
        options.prefs = {"isFirstRun=int:0", "_startWood=int:2000", "_starveHoursAmount=int:100000"};
        {
            HeadlessDriver driver(options);
            std::ostringstream out;
            driver.Execute("wait 3", out);
            auto* messages = driver.scene().FindComponent<MessageControl>();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            const long startFrame = driver.scene().time.frameCount;
            days = 0;
            stopped = messages ? "" : "no message panel";
            for (int day = 0; day < kDays && stopped.empty(); ++day) {
                if (stopped = driver.Execute("menu play", out); !stopped.empty()) break;
                // A day and its night are about 47 s; give up after two minutes of play.
                for (int f = 0; f < 60 * 120 && !messages->IsOpen(); ++f)
                    driver.scene().Step(HeadlessDriver::kFrameSeconds);
                if (!messages->IsOpen()) {
                    stopped = "no message by the morning";
                    break;
                }
                ++days;
                // The 28th morning's message is the rescue: nothing follows it.
                if (day + 1 < kDays) stopped = driver.Execute("message close", out);
                // Play is under the container until its quarter-second fade has ended.
                for (int f = 0; f < 20; ++f) driver.scene().Step(HeadlessDriver::kFrameSeconds);
            }
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            frames += driver.scene().time.frameCount - startFrame;
            state.PauseTiming();
        }
        engine::PlayerPrefs::Close();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    const long perRun = frames / long(state.iterations());
    const double floorSeconds = EmptySceneSeconds(perRun);
    const double played = double(frames) * HeadlessDriver::kFrameSeconds;
    state.counters["days"] = days;
    state.counters["usPerFrame"] = frames > 0 ? seconds * 1e6 / double(frames) : 0;
    state.counters["xRealTime"] = seconds > 0 ? played / seconds : 0;
    state.counters["floorXRealTime"] =
        floorSeconds > 0 ? double(perRun) * HeadlessDriver::kFrameSeconds / floorSeconds : 0;
    if (days < kDays)
        state.SkipWithError(("the scripted game ended on day " + std::to_string(days) + ": " + stopped).c_str());
}
BENCHMARK(BM_Scripted28DayGame)->ArgName("onDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
