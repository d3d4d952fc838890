// Cost of what the online services do on the main thread: reading a tuning answer of every key,
// and one analytics report appended to its recorder file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/RemoteConfigParser.h"
#include "engine/storage/AppPaths.h"
#include "game/tuning/RemoteConfigKeys.h"

namespace fs = std::filesystem;

static void BM_ParseTuningAnswer(benchmark::State& state) {
    nlohmann::json answer = nlohmann::json::object();
    int i = 0;
    for (const auto& key : RemoteConfigKeys::All()) answer[key] = ++i;
    const std::string body = answer.dump();
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseRemoteConfigAnswer(body));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseTuningAnswer)->Unit(benchmark::kMicrosecond);

// A tutorial step's line: two base parameters and the start-up configuration.
static void BM_RecordOneEvent(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "fenwatch-bench-XXXXXX").string();
    fs::path dir = mkdtemp(tmpl.data());
    engine::AppPaths::Configure("fenwatch", dir.string());
    engine::AnalyticsRecorder rec("event", "bench.jsonl");
    rec.Start({{"token", "t"}, {"environment", "production"}, {"logLevel", "Info"}, {"tracking", true}});
    const engine::AnalyticsParameters params = {{"dayAfterFirstRun", "0"}, {"sessionID", "0"}};
    for (auto _ : state) rec.Record("logEvent", "tutorialOpen", params);
    engine::AppPaths::Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_RecordOneEvent)->Unit(benchmark::kMicrosecond);
