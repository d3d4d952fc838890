/*
 * Runs a scripted game without a window. The constructor prepares the process-wide services and
 * builds the scene; RunScript then feeds lines to Execute, which steps frames, prints the state or
 * calls a registered handler. Refusals travel as text, an empty string meaning success, and the
 * first one ends the script. Preferences, random seed, state sections and commands are shared by
 * the process, and both constructor and destructor clear the last two, so two drivers must not be
 * alive at once.
 */
#include "game/driver/HeadlessDriver.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/render/InputQueue.h"
#include "engine/services/UrlOpener.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameLoader.h"
#include "game/core/GameManager.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/SceneDriver.h"
#include "game/driver/StateReport.h"
#include "game/scene/GameScene.h"

namespace {
// A wait longer than this is taken for a typing slip rather than run for hours.
constexpr double kMaxWaitSeconds = 1e6;
// The same span as the longest wait: 1,000,000 s at 60 frames each.
constexpr long long kMaxFrames = 60'000'000;

// The whole text must be the number: "12x", "+5" and a value too large for long long are all
// refused.
bool ParseInt(const std::string& text, long long& out) {
    auto* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

// The finite test turns away "inf", "nan" and overflowing input such as "1e999", which strtod
// itself accepts.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Splits on white space with no quoting, so an argument cannot contain a space.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

nlohmann::ordered_json PrefsJson() {
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (auto& e : engine::PlayerPrefs::Entries()) {
        switch (e.type) {
            case engine::PreferenceType::Int: prefs[e.key] = e.intValue; break;
            case engine::PreferenceType::Float: prefs[e.key] = e.floatValue; break;
            case engine::PreferenceType::String: prefs[e.key] = e.stringValue; break;
        }
    }
    return prefs;
}
}  // namespace

// The length is tested before each byte, so an escape is never cut in half, and a text of exactly
// `length` plain bytes gets no "...". A tab comes out as \x09; bytes from 0x80 up pass unchanged.
std::string HeadlessDriver::ShortQuote(const std::string& text, std::size_t length) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (out.size() >= length) {
            out += "...";
            break;
        }
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes.
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Cuts at the first '=' and then at the first ':' after it, so the value may hold both:
// "k=string:a:b=c" stores "a:b=c" under "k". A string value may be empty, a key may not.
std::string HeadlessDriver::ApplyPref(const std::string& arg) {
    auto eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) return "--pref needs KEY=TYPE:VALUE, got '" + ShortQuote(arg) + "'";
    std::string key = arg.substr(0, eq);
    std::string rest = arg.substr(eq + 1);
    auto colon = rest.find(':');
    if (colon == std::string::npos) return "--pref needs KEY=TYPE:VALUE, got '" + ShortQuote(arg) + "'";
    std::string type = rest.substr(0, colon);
    std::string value = rest.substr(colon + 1);
    const std::string named = "--pref " + ShortQuote(key) + ": '" + ShortQuote(value) + "'";
    if (type == "int") {
        long long v = 0;
        // The range is checked before the cast below: 2147483648 is refused instead of wrapping.
        if (!ParseInt(value, v) || v < INT32_MIN || v > INT32_MAX) return named + " is not an int";
        engine::PlayerPrefs::SetInt(key, static_cast<int>(v));
    } else if (type == "float") {
        double v = 0;
        // A value past the float range would be stored as infinity.
        if (!ParseDouble(value, v) || std::fabs(v) > FLT_MAX) return named + " is not a float";
        engine::PlayerPrefs::SetFloat(key, static_cast<float>(v));
    } else if (type == "string") {
        engine::PlayerPrefs::SetString(key, value);
    } else {
        return "--pref " + ShortQuote(key) + ": unknown type '" + ShortQuote(type) + "' (int, float or string)";
    }
    return "";
}

HeadlessDriver::HeadlessDriver(const HeadlessOptions& options) {
    if (options.seed) engine::Random::Seed(*options.seed);
    // A bad entry throws before the scene exists, but the entries ahead of it are already stored.
    for (auto& p : options.prefs)
        if (auto why = ApplyPref(p); !why.empty()) throw std::invalid_argument(why);
    StateReport::Clear();
    DriverCommands::Clear();
    // A run without a screen opens no browser: the links it would open go to the log.
    if (!engine::UrlOpener::HasLauncher()) {
        engine::UrlOpener::SetLauncher([](const std::vector<std::string>& argv) {
            engine::Debug::Log("Headless run: not opening " + argv.back());
            return true;
        });
        // Remembered so that the destructor removes only the launcher set here and leaves a test's
        // own in place.
        _ownsUrlLauncher = true;
    }
    // Window input left from an earlier game in this process would reach this one.
    engine::InputQueue::Get().Clear();
    _scene = std::make_unique<engine::Scene>();
    SceneOptions sceneOptions = options.scene;
    // Set on a copy, so it holds whatever the caller's options say.
    sceneOptions.headless = true;
    _context = std::make_unique<SceneContext>(GameScene::Build(*_scene, sceneOptions));
    RegisterSceneDriver(*_context);
}

HeadlessDriver::~HeadlessDriver() {
    // The context was built from the scene, so it goes first.
    _context.reset();
    _scene.reset();
    // Registered handlers can hold pointers into the scene just destroyed; none may stay callable.
    StateReport::Clear();
    DriverCommands::Clear();
    if (_ownsUrlLauncher) engine::UrlOpener::SetLauncher(nullptr);
}

GameManager* HeadlessDriver::gm() const { return GameManager::instance; }

nlohmann::ordered_json HeadlessDriver::State() const {
    nlohmann::ordered_json s;
    const auto& t = _scene->time;
    s["frame"] = t.frameCount;
    s["time"] = t.time;
    s["unscaledTime"] = t.unscaledTime;
    s["timeScale"] = t.timeScale;
    GameManager* g = gm();
    s["gameState"] = g ? (g->GetState() == GameState::TimeIsOn ? "TimeIsOn" : "TimeIsOff") : nullptr;
    s["isFirstRun"] = g ? g->isFirstRun : false;
    nlohmann::ordered_json loader;
    if (GameLoader* l = g ? g->loader.get() : nullptr) {
        loader["label"] = l->logText;
        loader["value"] = l->sliderValue;
    } else {
        loader["label"] = nullptr;
        loader["value"] = nullptr;
    }
    s["loader"] = loader;
    s["prefs"] = PrefsJson();
    auto sections = StateReport::Collect();
    // Sections are added last at the top level, so one named like a key above, such as "time",
    // would replace it.
    for (auto& [name, section] : sections.items()) s[name] = section;
    return s;
}

bool HeadlessDriver::Finished() const { return _quit || _scene->quitRequested(); }

// Steps up to `frames` frames and stops early once a quit is requested. Unpaced frames follow each
// other without a pause; paced ones sleep until their due time.
void HeadlessDriver::StepFrames(long long frames) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    for (long long i = 0; i < frames && !_scene->quitRequested(); ++i) {
        // A network wait is real time: the frames keep pace with it, on a schedule that does
        // not drift with each sleep's lateness.
        GameManager* g = gm();
        // Read before the step, so the frame in which the wait ends is still paced.
        const bool paced = g && g->WaitingForServer();
        _scene->Step(kFrameSeconds);
        if (!paced) {
            // Forgets the schedule, so a later wait starts from its own present and does not rush
            // to catch up.
            _frameDue.reset();
            continue;
        }
        // Only the first paced frame reads the clock. Later due times add one frame to the
        // previous one, so waking 3 ms late shortens the next sleep by as much.
        if (!_frameDue) _frameDue = Clock::now();
        *_frameDue += kFrame;
        std::this_thread::sleep_until(*_frameDue);
    }
}

std::string HeadlessDriver::Execute(const std::string& line, std::ostream& out) {
    auto words = Words(line);
    // The empty test must come first, since words[0] needs a word. An indented # is a comment too,
    // as the split drops leading blanks.
    if (words.empty() || words[0][0] == '#') return "";
    const std::string& cmd = words[0];
    std::vector<std::string> args(words.begin() + 1, words.end());
    auto step = [this](long long frames) { StepFrames(frames); };
    if (cmd == "wait") {
        double seconds = 0;
        if (args.size() != 1 || !ParseDouble(args[0], seconds) || seconds < 0 || seconds > kMaxWaitSeconds)
            return "wait needs one number of seconds (0 to 1000000)";
        // Rounds to the nearest frame: 0.5 s gives 30 frames, 0.01 s gives 1 and 0.008 s gives
        // none.
        step(std::llround(seconds * 60.0));
    } else if (cmd == "frames") {
        long long n = 0;
        if (args.size() != 1 || !ParseInt(args[0], n) || n < 0 || n > kMaxFrames)
            return "frames needs one whole number of frames (0 to 60000000)";
        step(n);
    } else if (cmd == "state") {
        if (!args.empty()) return "state takes no arguments";
        // Stored text may hold any bytes (a string preference, an error record): never fail on it.
        out << State().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        out.flush();
    } else if (cmd == "quit") {
        if (!args.empty()) return "quit takes no arguments";
        _scene->Quit();
        // Makes Finished true, so RunScript reads no further line.
        _quit = true;
    } else if (auto* handler = DriverCommands::Find(cmd)) {
        return (*handler)(args);
    } else {
        return "unknown command '" + ShortQuote(cmd) + "'";
    }
    return "";
}

int HeadlessDriver::RunScript(std::istream& script, std::ostream& out, std::ostream& err) {
    std::string line;
    // Blank and comment lines count too, so the number matches the script as an editor shows it.
    for (int number = 1; !Finished() && std::getline(script, line); ++number) {
        // getline leaves the \r of a Windows line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string why;
        try {
            why = Execute(line, out);
        } catch (const std::exception& e) {
            // An exception from a command becomes an ordinary refusal with its line number.
            why = std::string("failed: ") + e.what();
        }
        if (!why.empty()) {
            // Commands quote their arguments in their own words; the cap keeps any of them short.
            err << "line " << number << ": " << ShortQuote(why, 200) << '\n';
            return kUsageError;
        }
    }
    // A script that merely runs out still needs the quit; one already requested is not repeated.
    if (!_scene->quitRequested()) _scene->Quit();
    return 0;
}
