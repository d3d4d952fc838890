// fenwatch: the game with a window, or headless (no window, no audio, fixed 1/60 s frames)
// driven by a script of commands.
#include <malloc.h>
#include <sys/resource.h>
#include <charconv>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Window.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ServiceFiles.h"
#include "engine/services/ServiceSettings.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/art/GameArt.h"
#include "game/core/SaveFolder.h"
#include "game/driver/HeadlessDriver.h"
#include "game/driver/RenderCommands.h"
#include "game/scene/GameScene.h"

namespace {
constexpr int kUsage = HeadlessDriver::kUsageError;

// A seed is a whole number from 0 to 2^32-1: the random ranges take no more.
bool ParseSeed(const std::string& text, std::uint32_t& out) {
    if (text.empty() || text.size() > 10) return false;
    std::uint64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v > UINT32_MAX) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

int RunHeadless(const std::string& scriptPath, const HeadlessOptions& options) {
    std::ifstream file;
    std::istream* script = nullptr;
    if (scriptPath == "-") {
        script = &std::cin;
    } else if (!scriptPath.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(scriptPath, ec)) {
            std::cerr << "fenwatch: --script: '" << HeadlessDriver::ShortQuote(scriptPath)
                      << "' is a folder, not a script\n";
            return kUsage;
        }
        file.open(scriptPath);
        if (!file) {
            std::cerr << "fenwatch: cannot read the script '" << HeadlessDriver::ShortQuote(scriptPath) << "'\n";
            return kUsage;
        }
        script = &file;
    }
    HeadlessDriver driver(options);
    RegisterRenderCommands(driver.scene());
    if (!script) {
        std::istringstream none;
        return driver.RunScript(none, std::cout, std::cerr);
    }
    return driver.RunScript(*script, std::cout, std::cerr);
}

// "frame N wall_ms W cpu_ms C": wall time since start and CPU time of the process, after the
// first and the last frame of a --frames run (scripts/bench reads these lines).
const auto kProcessStart = std::chrono::steady_clock::now();

void ReportFrame(long frame) {
    const auto start = kProcessStart;
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const double cpu =
        (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("frame %ld wall_ms %.3f cpu_ms %.3f\n", frame, wall, cpu);
    std::fflush(stdout);
}

// Presses Play once the board is shown, as a player starting the day would; false while the
// board or the button is not there yet.
bool PressPlay(engine::Scene& scene) {
    engine::GameObject* board = scene.Find("Game/Board");
    engine::GameObject* play = scene.Find("Game/Canvas/Menu/Controls/Play");
    if (!board || !board->activeInHierarchy() || !play || !play->activeInHierarchy()) return false;
    auto* button = play->GetComponent<engine::ui::Button>();
    return button && button->Press();
}

// The desktop run: sound when a device opens (silent otherwise), the game in a window.
int RunWindowed(const HeadlessOptions& options, long frames, bool everyFrame, bool play) {
    if (options.seed) engine::Random::Seed(*options.seed);
    GameArt::AddToSharedLibraries();
    // The music that starts with the scene is synthesised on a worker while the scene is built;
    // every other sound is made the first time it plays (a voice whose clip is still being made
    // starts once it is), so neither the first frame nor the memory waits for sounds not heard.
    std::vector<engine::AudioClipPtr> clips;
    if (engine::AudioSystem::OpenDevice())
        for (const char* name : {"theme", "ambient"})
            if (auto clip = engine::AudioClipLibrary::Shared().Get(name)) clips.push_back(std::move(clip));
    std::jthread preload([clips] {
        for (auto& clip : clips) clip->samples();
    });
    int status = 0;
    {
        engine::Scene scene;
        scene.MakeCurrent();
        SceneOptions sceneOptions;
        sceneOptions.headless = false;
        engine::WindowOptions window;
        // The scene needs no window: it is built while the window and its renderer open.
        window.whileOpening = [&] {
            GameScene::Build(scene, sceneOptions);
            malloc_trim(0);  // what the build used for a while goes back to the system
        };
        window.skipUnchangedFrames = !everyFrame;
        if (frames > 0) window.maxFrames = frames;
        window.afterPresent = [frames, play, &scene, pressed = false](long frame) mutable {
            // The pixels that the first frame's textures now hold, and the renderer's own
            // scratch, go back to the system.
            if (frames > 0 && (frame == 1 || frame == frames)) ReportFrame(frame);
            if (frame == 1) malloc_trim(0);
            if (play && !pressed && (pressed = PressPlay(scene))) {
                std::printf("play pressed at frame %ld\n", frame);
                std::fflush(stdout);
            }
        };
        status = engine::RunWindow(scene, window);
        scene.Quit();  // the quit callbacks run once, also when the window failed
    }
    engine::AudioSystem::Close();
    return status;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Fenwatch: keep Tobrin alive until rescue comes"};
    bool headless = false;
    std::string seedText, dataDir, scriptPath;
    std::vector<std::string> prefs;
    std::string remoteConfig;
    long frames = 0;
    bool everyFrame = false;
    bool play = false;
    app.add_flag("--headless", headless, "Run without window or audio at a fixed 1/60 s per frame");
    auto* seedOpt = app.add_option("--seed", seedText, "Seed of the random ranges (0 to 4294967295)");
    auto* dataOpt = app.add_option("--data-dir", dataDir, "Folder for the preference store and save files");
    app.add_option("--script", scriptPath, "Headless script file, or - for standard input");
    app.add_option("--pref", prefs, "KEY=int:N, KEY=float:X or KEY=string:TEXT, written before start")
        ->allow_extra_args(false);
    auto* remoteOpt = app.add_option("--remote-config", remoteConfig,
                                     "Address of the tuning server (http or https); \"\" starts offline. "
                                     "Overrides FENWATCH_REMOTE_CONFIG_URL and assets/settings.json");
    app.add_option("--frames", frames, "Window run: quit after N frames, reporting the first and the last (benchmarks)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--draw-every-frame", everyFrame,
                 "Window run: draw and present frames that show nothing new (benchmarks)");
    app.add_flag("--play", play, "Window run: press Play once the board is shown (benchmarks of the day running)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "fenwatch: " << e.what() << "\n";
        return kUsage;
    }
    std::uint32_t seed = 0;
    if (seedOpt->count() > 0 && !ParseSeed(seedText, seed)) {
        std::cerr << "fenwatch: --seed needs a whole number from 0 to 4294967295, got '"
                  << HeadlessDriver::ShortQuote(seedText) << "'\n";
        return kUsage;
    }
    // An empty folder would otherwise mean the real data folder, under a test's feet.
    if (dataOpt->count() > 0 && dataDir.empty()) {
        std::cerr << "fenwatch: --data-dir needs a folder name\n";
        return kUsage;
    }
    if (frames > 0 && headless) {
        std::cerr << "fenwatch: --frames is for a window run\n";
        return kUsage;
    }
    if (play && headless) {
        std::cerr << "fenwatch: --play is for a window run (a script presses Play with: press "
                     "Game/Canvas/Menu/Controls/Play)\n";
        return kUsage;
    }
    if (!scriptPath.empty() && !headless) {
        std::cerr << "fenwatch: --script needs --headless\n";
        return kUsage;
    }
    try {
        engine::AppPaths::Configure("fenwatch", dataDir);
        SaveFolder::OpenStore();
        // The tuning server: the option, else the variable, else the shipped settings; the last
        // good answer is kept in the data folder for the starts when the server cannot answer.
        std::optional<std::string> remoteOverride;
        if (remoteOpt->count() > 0) remoteOverride = remoteConfig;
        engine::RemoteConfigService::SetInstance(
            engine::RemoteConfigService::Create(engine::ServiceSettings::Shipped().RemoteConfigUrl(remoteOverride),
                                                engine::ServiceFiles::InDataFolder("remote-config.json")));
        HeadlessOptions options;
        if (seedOpt->count() > 0) options.seed = seed;
        for (auto& p : prefs)
            if (auto why = HeadlessDriver::ApplyPref(p); !why.empty()) {
                std::cerr << "fenwatch: " << why << "\n";
                return kUsage;
            }
        int status = headless ? RunHeadless(scriptPath, options) : RunWindowed(options, frames, everyFrame, play);
        engine::RemoteConfigService::SetInstance(nullptr);
        engine::PlayerPrefs::Close();
        return status;
    } catch (const std::exception& e) {
        std::cerr << "fenwatch: " << e.what() << "\n";
        return 1;
    }
}
