#pragma once
// The headless driver: builds the game scene without window or audio, advances it a fixed
// 1/60 s per frame as fast as the machine allows, and runs script commands against it. While
// the start-up waits for the tuning server, frames take their 1/60 s of real time, so the
// answer (or the start-up's time-out) comes at the game time it would in a window. The
// executable's --headless run and the in-process tests use the same class. A headless run opens
// no browser: links are written to the log instead (unless a test installed its own opener).
//
// Script: one command per line; blank lines and lines starting with # are skipped.
//   wait SECONDS   advance SECONDS of frames at 60 per second
//   frames N       advance N frames
//   state          print one line of JSON (see State)
//   quit           end the run (the application's quit callbacks run)
// plus the commands registered with DriverCommands. An unknown command or a bad argument ends
// the run with "line N: ..." and exit status 2.
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "game/scene/SceneContext.h"

class GameManager;

struct HeadlessOptions {
    std::optional<std::uint64_t> seed;
    // "KEY=int:N", "KEY=float:X" or "KEY=string:TEXT", written before the game is created.
    std::vector<std::string> prefs;
    SceneOptions scene;
};

class HeadlessDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // The exit status of a run stopped by a bad command or argument.
    static constexpr int kUsageError = 2;

    // Writes one --pref argument to the preference store; returns "" or why it was refused.
    static std::string ApplyPref(const std::string& arg);
    // At most kQuoteLength bytes of text for a message, control bytes written as \xNN and "..."
    // after a cut: a bad line is named without flooding or steering the terminal.
    static constexpr std::size_t kQuoteLength = 40;
    static std::string ShortQuote(const std::string& text, std::size_t length = kQuoteLength);

    // Seeds the random ranges, writes the prefs and builds the scene: the GameManager's start-up
    // runs inside. Throws std::invalid_argument for a bad pref. Clears the registered state
    // sections and commands first, then registers this scene's (RegisterSceneDriver).
    explicit HeadlessDriver(const HeadlessOptions& options = {});
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    engine::Scene& scene() { return *_scene; }
    SceneContext& context() { return *_context; }
    GameManager* gm() const;

    // frame, time, unscaledTime, timeScale, gameState, isFirstRun, loader {label, value},
    // prefs {key: value}, then every StateReport section.
    nlohmann::ordered_json State() const;

    // Runs one script line; returns "" or the reason it was refused. `out` takes state lines.
    std::string Execute(const std::string& line, std::ostream& out);
    // True after quit, or once the game asked to quit.
    bool Finished() const;
    // Runs every line; returns 0, or kUsageError after writing "line N: ..." to err. The
    // application's quit callbacks run at the end of the run.
    int RunScript(std::istream& script, std::ostream& out, std::ostream& err);

private:
    std::unique_ptr<engine::Scene> _scene;
    std::unique_ptr<SceneContext> _context;
    // Runs frames, in real time while the start-up waits for the tuning server.
    void StepFrames(long long frames);

    bool _quit = false;
    bool _ownsUrlLauncher = false;
    // When the next paced frame is due (set while frames are paced).
    std::optional<std::chrono::steady_clock::time_point> _frameDue;
};
