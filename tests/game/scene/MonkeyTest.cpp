// Random play: a monkey plays the tutorial and every shipped level over several seeds, half of
// the games with stocks rich enough to buy every fire level. It taps cells on and off the map
// (often the hero's own cell and those around him, where a tap meets a step or a work under way,
// and in the evening the camp), presses what a finger can reach (the menu and Play, the camp and
// hero panels and their purchases, sometimes twice a few frames apart, the messages' next day,
// New game and Load day, the battle's actions), stops the battle's pointer, drags, clicks
// anywhere, presses the back key and puts the application aside for a moment. After every frame
// the game's invariants hold (support/game/GameInvariants.h). A fault names the game and writes
// the driver script that plays it again: `fenwatch --headless --seed S [--pref ...] --script F`.
//
// FENWATCH_MONKEY_FRAMES sets the frames of each game and FENWATCH_MONKEY_SEEDS the games per
// map (the long run plays many more of both).
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/routes/WaypointsControl.h"
#include "game/survival/CampControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/TobrinInfoPanel.h"
#include "game/wildlife/BattleBoard.h"
#include "game/world/GroundControl.h"
#include "game/world/TilemapManager.h"
#include "support/HeadlessGameTest.h"
#include "support/TempDataFolder.h"
#include "support/game/GameInvariants.h"

namespace {

long long FromEnvironment(const char* name, long long fallback) {
    const char* v = std::getenv(name);
    long long n = v ? std::atoll(v) : 0;
    return n > 0 ? n : fallback;
}

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr bool kSlowBuild = true;  // the sanitized debug build runs the same game many times slower
#else
constexpr bool kSlowBuild = false;
#endif

long long FramesPerGame() { return FromEnvironment("FENWATCH_MONKEY_FRAMES", kSlowBuild ? 3000 : 25000); }
long long SeedsPerMap() { return FromEnvironment("FENWATCH_MONKEY_SEEDS", kSlowBuild ? 1 : 4); }

// One game: a map (0 the tutorial), a seed, and the stocks it starts with.
struct Game {
    int level = 0;
    std::uint64_t seed = 0;
    bool rich = false;  // enough wood and food to buy every fire level and the axe
    std::vector<std::string> Prefs() const {
        std::vector<std::string> prefs;
        if (level != 0) prefs.push_back("isFirstRun=int:0");
        if (rich) prefs.insert(prefs.end(), {"_startWood=int:200", "_startMeal=int:200"});
        return prefs;
    }
    std::string Name() const {
        return (level == 0 ? std::string("the tutorial") : "level " + std::to_string(level)) + " at seed " +
               std::to_string(seed) + (rich ? " with rich stocks" : "");
    }
};

class Monkey {
public:
    Monkey(HeadlessDriver& driver, const Game& game) : _d(driver), _checks(driver), _random(game.seed * 7919 + 17) {
        _checks.ExpectNoRouteAfterResets();
    }

    // Plays the game for `frames`; "" or the first fault, with the frame it came in.
    std::string Play(long long frames, const Game& game) {
        if (game.level != 0) {
            // As a player who picks the map: the start-up first, then the level.
            Frames(180);
            if (auto why = Do("load-level " + std::to_string(game.level), false); !why.empty()) return why;
            Frames(120);
        }
        long long next = _frames;
        while (_frames < frames && _fault.empty() && !_d.Finished()) {
            if (_frames >= next) next = _frames + (Act() ? Gap() : 1);
            Step();
        }
        return _fault;
    }

    // The script that plays the game again.
    std::string Script() const {
        return _script + (_idle > 0 ? "frames " + std::to_string(_idle) + "\n" : "") + "state\n";
    }
    long long actions = 0, refused = 0, runningFrames = 0;
    // Accepted actions by kind, for the run's summary.
    std::map<std::string, long long> kinds;

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }
    bool Coin(double p) { return std::uniform_real_distribution<double>(0, 1)(_random) < p; }

    // Mostly a few frames, often a handful, now and then long enough for a walk or a work.
    long long Gap() {
        const int kind = Pick(10);
        if (kind < 4) return 1 + Pick(4);
        if (kind < 9) return 5 + Pick(30);
        return 40 + Pick(260);
    }

    // One frame, then the checks; the first fault is kept with its frame.
    void Step() {
        std::string fault;
        try {
            _d.scene().Step(HeadlessDriver::kFrameSeconds);
            fault = _checks.Check();
        } catch (const std::exception& e) {
            fault = std::string("the frame threw ") + e.what();
        }
        ++_frames;
        if (_fault.empty() && !fault.empty()) _fault = "frame " + std::to_string(_frames) + ": " + fault;
        ++_idle;
        if (auto* gm = _d.gm(); gm && gm->mainBoard && gm->mainBoard->gm && !gm->mainBoard->clock->IsStopped())
            ++runningFrames;
    }
    void Frames(int n) {
        for (int i = 0; i < n && _fault.empty(); ++i) Step();
    }

    // Runs a line as the script would; "" or why it was refused.
    std::string Do(const std::string& line, bool count = true) {
        _checks.PlayerActed();
        if (_idle > 0) _script += "frames " + std::to_string(_idle) + "\n";
        _idle = 0;
        std::string why;
        try {
            std::ostringstream out;
            why = _d.Execute(line, out);
        } catch (const std::exception& e) {
            why = std::string("threw ") + e.what();
            ADD_FAILURE() << "'" << line << "' " << why;
        }
        // A refused line changes nothing; the script keeps it as a note, or its run would stop there.
        _script += (why.empty() ? "" : "# refused: ") + line + "\n";
        if (count) ++actions;
        if (count && why.empty()) ++kinds[Kind(line)];
        if (!why.empty()) {
            if (count) ++refused;
            _buttons.clear();
        }
        return why;
    }

    static std::string Kind(const std::string& line) {
        for (const char* named : {"NewGame", "Messages/Load", "Messages/Close", "FireBuy", "AxeBuy", "Attack",
                                  "Defence", "Heal", "Run", "Play"})
            if (line.find(named) != std::string::npos) return named;
        return line.substr(0, line.find(' '));
    }

    void RefreshButtons() {
        _buttons.clear();
        auto state = _d.State();
        for (auto& b : state["buttons"])
            if (b["interactable"] == true) _buttons.push_back(b["path"]);
        _lastLook = _d.scene().time.frameCount;
    }
    std::string AnyButton() { return _buttons.empty() ? "" : _buttons[Pick(static_cast<int>(_buttons.size()))]; }

    std::string TapNearTheHero() {
        const auto& ground = *_d.gm()->mainBoard->ground;
        const engine::Vector3Int hero =
            ground._ground->WorldToCell(_d.gm()->mainBoard->tobrin->gameObject->GetPosition());
        const auto around = GroundControl::GetNeighbours(hero, Coin(0.5) ? 1 : 2);
        const engine::Vector3Int c = around[static_cast<std::size_t>(Pick(static_cast<int>(around.size())))];
        return "tap-cell " + std::to_string(c.x) + " " + std::to_string(c.y);
    }

    // A press as a finger makes it: only a shown, interactable button that no other element
    // (a window's backdrop) covers, though the driver's press by path would reach it.
    std::string Press(const std::string& path) const {
        engine::GameObject* obj = path.empty() ? nullptr : _d.scene().Find(path);
        auto* button = obj ? obj->GetComponent<engine::ui::Button>() : nullptr;
        if (!button || !obj->activeInHierarchy() || !button->IsInteractable() ||
            engine::ui::EventSystem::Of(_d.scene()).CoveringObject(obj))
            return "";
        return "press " + path;
    }
    std::string Press(const engine::Ref<engine::ui::Button>& button) const {
        return button ? Press(button->gameObject->Path()) : "";
    }

    // A message's answer; "" when none is in reach.
    std::string Answer() {
        static const std::string kMessages = "Game/Canvas/Dialogs/Messages/";
        return Press(kMessages + std::vector<std::string>{"Close", "Close", "NewGame", "Load"}[Pick(4)]);
    }
    // A battle's action.
    std::string Fight() {
        BattleBoard& battle = *_d.gm()->mainBoard->battle;
        switch (Pick(6)) {
            case 0: return Press(battle._btnHeal);
            case 1: return Press(battle._btnDefence);
            case 2: return Press(battle._btnRun);
            case 3: return Coin(0.7) ? "battle-stop red" : "battle-stop white";
            default: return Press(battle._btnAttack);
        }
    }
    // A purchase, sometimes pressed twice a few frames apart; false when none is in reach.
    bool Shop() {
        const std::string buy =
            Press(std::string("Game/Canvas/Dialogs/CampInfo/") + (Coin(0.6) ? "FireBuy" : "AxeBuy"));
        if (buy.empty()) return false;
        Do(buy);
        if (Coin(0.5)) return true;
        Frames(Pick(5));
        if (const std::string again = Press(buy.substr(6)); !again.empty()) Do(again);
        return true;
    }

    // One action; false when the one picked was out of reach (the monkey tries again).
    bool Act() {
        if (_buttons.empty() || _d.scene().time.frameCount - _lastLook > 90) RefreshButtons();
        static const std::string kMenu = "Game/Canvas/Menu/Controls/";
        MainBoardControl& board = *_d.gm()->mainBoard;
        std::string line;
        // Most of the time a window open asks for its answer first.
        if (Coin(0.6)) {
            if (board.battle && board.battle->IsRunning()) line = Fight();
            if (line.empty()) line = Answer();
            if (line.empty() && Coin(0.5) && Shop()) return true;
        }
        // A stopped game is mostly set going again, past whatever window covers Play.
        if (line.empty() && board.clock->IsStopped() && Coin(0.4)) {
            line = Press(kMenu + "Play");
            if (line.empty() && Coin(0.5)) line = "key escape";
        }
        // In the evening, now and then, home: a cell of the camp.
        if (line.empty() && board.clock->GetCurrentHour() >= 17 && Coin(0.3)) {
            const auto camp = GroundControl::GetNeighbours({0, 0, 0}, board.camp->GetLevel());
            const engine::Vector3Int c = camp[static_cast<std::size_t>(Pick(static_cast<int>(camp.size())))];
            line = "tap-cell " + std::to_string(c.x) + " " + std::to_string(c.y);
        }
        if (line.empty()) {
            switch (Pick(20)) {
                case 0:
                case 1:
                case 2:
                case 3: line = TapNearTheHero(); break;
                case 4:
                case 5:
                case 6:  // on the map, mostly
                    line = "tap-cell " + std::to_string(Pick(17) - 8) + " " + std::to_string(Pick(21) - 10);
                    break;
                case 7:  // off it, sometimes far off
                    line = Coin(0.5) ? "tap-world " + std::to_string(Pick(2001) - 1000) + " 1e30"
                                     : "tap-cell " + std::to_string(Pick(400) - 200) + " -90";
                    break;
                case 8:
                case 9: line = Press(AnyButton()); break;
                case 10:
                    if (auto b = AnyButton(); !b.empty())
                        line =
                            "drag " + b + " " + std::to_string(Pick(801) - 400) + " " + std::to_string(Pick(801) - 400);
                    break;
                case 11: line = "click " + std::to_string(Pick(1080)) + " " + std::to_string(Pick(1920)); break;
                case 12:
                    if (Coin(0.8)) {
                        line = "key escape";
                        break;
                    }
                    // The phone puts the game aside for a moment.
                    Do("app pause");
                    Frames(Pick(40));
                    line = "app resume";
                    break;
                case 13:
                case 14: line = Press(kMenu + "Play"); break;
                case 15: line = Press(kMenu + "Camp"); break;
                case 16:
                    if (auto* hero = board.tobrin ? _d.scene().FindComponent<TobrinInfoPanel>() : nullptr)
                        line = Press(std::vector<engine::Ref<engine::ui::Button>>{hero->btnPowerUp, hero->btnSpeedUp,
                                                                                  hero->Accept}[Pick(3)]);
                    if (line.empty()) line = Press(kMenu + "Tobrin");
                    break;
                case 17:
                    if (Shop()) return true;
                    break;
                default: return true;  // the player watches
            }
        }
        if (!line.empty()) Do(line);
        return !line.empty();
    }

    HeadlessDriver& _d;
    GameInvariants _checks;
    std::mt19937_64 _random;
    std::vector<std::string> _buttons;
    long long _lastLook = 0;
    long long _frames = 0;
    std::string _fault;
    // The lines run so far with the frames between them, as a driver script.
    std::string _script;
    long long _idle = 0;
};

class MonkeyTest : public HeadlessGameTest {};

}  // namespace

TEST_F(MonkeyTest, RandomPlayKeepsTheGameSound) {
    // Taps on cells no path reaches (past water, off the map) log this and change nothing.
    AllowLogged(WaypointsControl::kPathFailedLog);
    const long long frames = FramesPerGame();
    const long long seeds = SeedsPerMap();
    int maps = 0;
    long long games = 0, actions = 0, refused = 0, running = 0;
    std::map<std::string, long long> kinds;
    for (int level = 0; level == 0 || level <= maps; ++level) {
        for (long long s = 0; s < seeds; ++s) {
            Game game{level, static_cast<std::uint64_t>(20261226 + 1000 * level + s), s % 2 == 1};
            SCOPED_TRACE(game.Name());
            TempDataFolder data;
            engine::PlayerPrefs::Open(":memory:");
            HeadlessOptions options;
            options.seed = game.seed;
            options.prefs = game.Prefs();
            auto& d = Build(options);
            maps = d.gm()->mainBoard->ground->_mapManager->mapsCount;
            Monkey monkey(d, game);
            const std::string fault = monkey.Play(frames, game);
            ++games;
            actions += monkey.actions;
            refused += monkey.refused;
            running += monkey.runningFrames;
            for (const auto& [kind, n] : monkey.kinds) kinds[kind] += n;
            if (!fault.empty()) {
                const std::string path = ::testing::TempDir() + "monkey-" + std::to_string(game.seed) + ".txt";
                std::ofstream(path) << monkey.Script();
                std::string prefs;
                for (const auto& p : game.Prefs()) prefs += " --pref " + p;
                ADD_FAILURE() << fault << "\nplay it again: fenwatch --headless --seed " << game.seed << prefs
                              << " --script " << path;
            }
            // Some actions find their button gone since the last look; most reach the game.
            if (fault.empty()) {
                EXPECT_GT(monkey.actions, frames / 60);
                EXPECT_LT(monkey.refused, monkey.actions);
            }
        }
    }
    RecordProperty("games", static_cast<int>(games));
    RecordProperty("actions", static_cast<int>(actions));
    std::string summary;
    for (const auto& [kind, n] : kinds) summary += " " + kind + " " + std::to_string(n);
    std::printf(
        "[ monkey   ] %lld games of %lld frames (%lld with the clock running), %lld actions (%lld refused):%s\n", games,
        frames, running, actions, refused, summary.c_str());
}
