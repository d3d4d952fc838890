// A scripted first day on the first shipped level, headless: three trees near the camp are
// tapped, Play is pressed and the game runs until the night's message opens. Reports the
// simulated frames per second of real time and the update cost of one frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/driver/HeadlessDriver.h"
#include "game/survival/MessageControl.h"

namespace fs = std::filesystem;

namespace {

std::string TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "fenwatch-day-bench-XXXXXX").string();
    return mkdtemp(tmpl.data());
}

// Collects the tree and oak cells, sorts them by straight-line distance from cell (0, 0) and keeps
// at most `count` of them.
std::vector<std::pair<int, int>> NearestTrees(const nlohmann::ordered_json& state, std::size_t count) {
    std::vector<std::pair<int, int>> trees;
    for (auto& cell : state["map"]["cells"])
        if (cell["kind"] == "Tree" || cell["kind"] == "Oak") trees.push_back({cell["x"], cell["y"]});
    // Turns a cell into its position on the hex layout. The & 1 test also finds odd rows below
    // zero. Cell (1, 1) gives x 1.299 and y 0.75, a distance of 1.5.
    auto distance = [](std::pair<int, int> c) {
        const float x = c.first * 0.8660254f + ((c.second & 1) ? 0.4330127f : 0);
        return std::hypot(x, c.second * 0.75f);
    };
    // Stable, so trees at equal distance keep the map's order and the same ones are tapped in each
    // run.
    std::stable_sort(trees.begin(), trees.end(), [&](auto a, auto b) { return distance(a) < distance(b); });
    // Only ever shrinks: growing the list would add (0, 0) pairs, which the script would then tap.
    if (trees.size() > count) trees.resize(count);
    return trees;
}

void BM_ScriptedDay(benchmark::State& state) {
    engine::Debug::SetConsole(false);
    long frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each run gets its own directory, seed 1 and the same preferences, so no run starts from
        // what an earlier one saved.
        const std::string dir = TempDir();
        engine::AppPaths::Configure("fenwatch", dir);
        engine::PlayerPrefs::Open(engine::AppPaths::PreferencesPath());
        HeadlessOptions options;
        options.seed = 1;
        options.prefs = {"isFirstRun=int:0", "SpeedTobrin0=int:20", "_timeOnTree=int:1", "_timeOnOak=int:1"};
        {
            HeadlessDriver driver(options);
            std::ostringstream out;
            driver.Execute("wait 3", out);
            driver.Execute("load-level 1", out);
            driver.Execute("frames 2", out);
            // The list is complete before the first tap, so a tap cannot change which trees are
            // chosen.
            for (auto [x, y] : NearestTrees(driver.State(), 3))
                driver.Execute("tap-cell " + std::to_string(x) + " " + std::to_string(y), out);
            driver.Execute("menu play", out);
            state.ResumeTiming();

            MessageControl* messages = driver.scene().FindComponent<MessageControl>();
            const auto start = std::chrono::steady_clock::now();
            long dayFrames = 0;
            // Until the night's message (at most two game days of frames).
            while (dayFrames < 60 * 200) {
                driver.scene().Step(HeadlessDriver::kFrameSeconds);
                ++dayFrames;
                // If no MessageControl was found, the loop runs to its limit of 12,000 frames.
                if (messages && messages->IsOpen()) break;
            }
            // Kept apart from the benchmark's own timer, so the two rates below cover the stepping
            // alone.
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            frames += dayFrames;

            state.PauseTiming();
        }
        // The driver went out of scope above with the timer paused, so its teardown is untimed and
        // comes before the preferences close and the directory is removed.
        engine::PlayerPrefs::Close();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    // Averaged over the iterations, while the two rates use the totals: 8,000 frames in 2 seconds
    // give 4,000 frames per second and 250 us per frame.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["framesPerSecond"] = seconds > 0 ? frames / seconds : 0;
    state.counters["usPerFrame"] = frames > 0 ? seconds * 1e6 / frames : 0;
}
BENCHMARK(BM_ScriptedDay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
