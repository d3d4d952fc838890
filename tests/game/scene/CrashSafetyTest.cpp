// Crash safety: the game is played headless in a child process, day after day, and killed with
// SIGKILL - at random moments, right after each day file is put in place, and right after the
// confirmation's commit. After every kill the next start must open the store, read every day
// file, and resume the last confirmed day with exactly the values and animals that were
// confirmed (or the morning that was reached, still to confirm, which then gives one day's
// spawn and one point).
//
// FENWATCH_CRASH_KILLS sets the number of random kills (a handful by default; the long run
// takes 100 or more).
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/FileHandler.h"
#include "game/core/SaveFolder.h"
#include "game/core/UnitType.h"
#include "game/driver/HeadlessDriver.h"
#include "game/wildlife/AnimalSpawnControl.h"
#include "game/world/TilemapData.h"
#include "support/LoggedFaults.h"
#include "support/game/AppStart.h"
#include "support/player/SensiblePlayer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Short days, wood and food for thousands of them, no end in sight: every night is survived.
// A few animals each day, kept off the camp where the hero stays.
constexpr int kAnimals = 3;
const std::vector<std::string> kTuning = {
    "isFirstRun=int:0",         "_startWood=int:2000000", "_startMeal=int:2000000",
    "_winDaysCount=int:100000", "_dayLenght=float:6",     "_animalsSpawnCount=int:" + std::to_string(kAnimals)};

// The day's values and its animals as placed (kind and spawn point, in spawn order).
json Values(const nlohmann::ordered_json& s) {
    json v = SensiblePlayer::DayValues(s);
    v["animals"] = json::array();
    for (const auto& a : s["animals"]) v["animals"].push_back({a["kind"], a["position"]});
    return v;
}

// The kinds one confirmation of that day spawns.
json DayMix(int day) {
    json kinds = json::array();
    for (int i = 0; i < kAnimals; ++i) kinds.push_back(UnitTypeName(AnimalSpawnControl::KindForSlot(i, kAnimals, day)));
    return kinds;
}

json Kinds(const json& values) {
    json kinds = json::array();
    for (const auto& a : values["animals"]) kinds.push_back(a[0]);
    return kinds;
}

// The morning's values once confirmed: one more point and the day's spawn, wherever it fell.
void ExpectConfirmedMorning(const json& morning, const json& now) {
    EXPECT_EQ(Kinds(now), DayMix(now["day"].get<int>())) << now;
    json expected = morning, got = now;
    expected["points"] = expected["points"].get<int>() + 1;
    expected.erase("animals");
    got.erase("animals");
    EXPECT_EQ(got, expected);
}

bool MorningOpen(const json& s) {
    return s["messages"]["open"] == true && s["messages"]["buttons"] == json::array({"close"});
}

// Lines of {"kind": "M" (a morning reached) or "C" (a day confirmed), "values": ...}, each on
// the disk before the game goes on.
void Journal(const std::string& path, const char* kind, const json& values) {
    std::string line = json{{"kind", kind}, {"values", values}}.dump() + "\n";
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (fd < 0) _exit(10);
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(11);
    fsync(fd);
    close(fd);
}

std::vector<json> ReadJournal(const std::string& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto j = json::parse(line, nullptr, false);
        if (!j.is_discarded()) lines.push_back(j);  // a line cut by the kill was never relied on
    }
    return lines;
}

std::unique_ptr<HeadlessDriver> Start(const std::string& data, const std::vector<std::string>& prefs = kTuning) {
    auto driver = StartLikeTheApp(data, 11, prefs);
    // Until the loading screen is gone (it holds 2 s and fades for 0.5 s): the board is under it.
    driver->scene().StepFrames(160);
    return driver;
}

// Where the child kills itself: never (it is killed from outside), right after the night's map
// file is in place, right after the confirmation's animal file is in place, right after the
// confirmation's commit, or once the confirmation is over.
enum class KillAt { outside, mapFile, animalFile, confirmCommit, afterConfirmation };

bool Named(const std::string& path, const char* prefix) {
    return fs::path(path).filename().string().rfind(prefix, 0) == 0;
}

// The child's exit when the game logged a failure and carried on; the failures are in `faultsFile`.
constexpr int kFaultLogged = 15;

// The child: plays until killed.
[[noreturn]] void PlayUntilKilled(const std::string& data, const std::string& journal, const std::string& faultsFile,
                                  KillAt killAt) {
    engine::Debug::SetConsole(false);
    LoggedFaults faults;
    auto driver = Start(data);
    bool confirming = false;
    FileHandler::SetReplaceObserver([&](const std::string& path) {
        if (killAt == KillAt::mapFile && Named(path, "save_")) raise(SIGKILL);
        if (killAt == KillAt::animalFile && confirming && Named(path, "animals_")) raise(SIGKILL);
    });
    engine::PlayerPrefs::Store().SetCommitObserver([&] {
        if (killAt == KillAt::confirmCommit && confirming) raise(SIGKILL);
    });
    std::ostringstream out;
    // Play is pressed at the start and after each confirmation only: pressed in the last steps
    // of a night it would run the clock beside the night, under the morning message.
    if (!MorningOpen(driver->State()) && !driver->Execute("menu play", out).empty()) _exit(14);
    for (;;) {
        json s = driver->State();
        if (MorningOpen(s)) {
            Journal(journal, "M", Values(s));
            confirming = true;
            if (!driver->Execute("message close", out).empty()) _exit(12);
            if (killAt != KillAt::outside) raise(SIGKILL);
            confirming = false;
            // The container fades for a quarter second; Play is under it until then.
            driver->scene().StepFrames(20);
            Journal(journal, "C", Values(driver->State()));
            if (!driver->Execute("menu play", out).empty()) _exit(14);
        } else if (s["messages"]["open"] == true) {
            _exit(13);  // the game was lost: the tuning should prevent that
        }
        if (faults.Count() > 0) {
            std::ofstream list(faultsFile);
            for (const auto& line : faults.Unexpected()) list << line << "\n";
            list.close();
            _exit(kFaultLogged);
        }
        driver->scene().StepFrames(20);
    }
}

// The first day, with the stock for both purchases: a fire level and the axe cost 10 each.
const std::vector<std::string> kShopTuning = {"isFirstRun=int:0", "_startWood=int:25"};

// Where a buying child is killed: at the store's first commit after its last press, or once the
// price has been taken whole.
enum class KillBuyer { atCommit, paid };

// The child: opens the camp panel on the first day, presses the buttons, and is killed.
[[noreturn]] void BuyAndDie(const std::string& data, const std::vector<std::string>& buttons, KillBuyer killAt) {
    engine::Debug::SetConsole(false);
    auto driver = Start(data, kShopTuning);
    std::ostringstream out;
    if (!driver->Execute("menu camp", out).empty()) _exit(20);
    driver->scene().StepFrames(30);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i + 1 == buttons.size() && killAt == KillBuyer::atCommit)
            engine::PlayerPrefs::Store().SetCommitObserver([] { raise(SIGKILL); });
        if (!driver->Execute("press Game/Canvas/Dialogs/CampInfo/" + buttons[i], out).empty()) _exit(21);
        driver->scene().StepFrames(30);
    }
    if (killAt == KillBuyer::paid) raise(SIGKILL);
    _exit(22);  // the last purchase stored nothing
}

int Kills() {
    const char* v = std::getenv("FENWATCH_CRASH_KILLS");
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 6;
}

class CrashSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "fenwatch-crash-XXXXXX").string();
        root = mkdtemp(tmpl.data());
        data = (root / "data").string();
        journal = (root / "journal").string();
        faultsFile = (root / "faults").string();
        engine::Debug::SetConsole(false);
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::AppPaths::Reset();
        engine::Debug::SetConsole(true);
        std::error_code ec;
        fs::remove_all(root, ec);
        faults.Check();
    }

    // One child run, ended by a kill: its own, or ours after `ms` milliseconds.
    void RunAndKill(KillAt killAt, int ms) {
        RunAndKill([&] { PlayUntilKilled(data, journal, faultsFile, killAt); }, ms);
    }
    void RunAndKill(const std::function<void()>& child, int ms) {
        engine::PlayerPrefs::Close();  // no connection crosses the fork
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            child();
            _exit(16);  // a child that was not killed
        }
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == kFaultLogged) {
            std::ifstream in(faultsFile);
            FAIL() << "the game logged a failure and carried on:\n" << in.rdbuf();
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended by itself, status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }

    // The next start after a kill.
    void Verify(const std::string& what) {
        SCOPED_TRACE(what);
        auto driver = Start(data);
        for (auto& e : fs::directory_iterator(data)) {
            if (!SaveFolder::IsDayFileName(e.path().filename().string())) continue;
            EXPECT_NO_THROW(FileHandler::ReadListFromSave<TilemapData>(e.path().string())) << e.path();
        }
        json s = driver->State();
        json now = Values(s);
        auto lines = ReadJournal(journal);
        const json* morning = nullptr;
        const json* confirmed = nullptr;
        for (auto& l : lines) {
            if (l["kind"] == "M") morning = &l["values"];
            if (l["kind"] == "C") confirmed = &l["values"];
        }
        bool lastIsMorning = !lines.empty() && lines.back()["kind"] == "M";
        std::ostringstream out;
        if (MorningOpen(s)) {
            // A morning still to confirm: the one journaled, or a newer one the kill cut off
            // before its journal line.
            if (lastIsMorning && now["day"] == (*morning)["day"]) {
                EXPECT_EQ(now, *morning);
            } else if (confirmed) {
                EXPECT_EQ(now["day"].get<int>(), (*confirmed)["day"].get<int>() + 1) << now;
            }
            EXPECT_EQ(now["animals"], json::array()) << "a morning's animals come with its confirmation";
            ASSERT_EQ(driver->Execute("message close", out), "");
            driver->scene().StepFrames(5);
            json after = Values(driver->State());
            if (lastIsMorning && now["day"] == (*morning)["day"]) ExpectConfirmedMorning(*morning, after);
            EXPECT_EQ(Kinds(after), DayMix(after["day"].get<int>())) << after;
            Journal(journal, "C", after);
        } else if (lastIsMorning && now["day"] == (*morning)["day"]) {
            // Confirmed by the kill's last commit: the morning plus its one point and its spawn.
            ExpectConfirmedMorning(*morning, now);
            Journal(journal, "C", now);
        } else if (confirmed) {
            EXPECT_EQ(now, *confirmed);
        } else {
            EXPECT_EQ(now["day"], 0) << "nothing confirmed yet";
        }
        EXPECT_EQ(s["messages"]["open"] == true, MorningOpen(s)) << "no loss, no error: " << s["messages"];
        EXPECT_EQ(s["errors"]["open"], false);
        driver.reset();
        engine::PlayerPrefs::Close();
    }

    fs::path root;
    std::string data, journal, faultsFile;
    LoggedFaults faults;  // in the resumed games
};

}  // namespace

TEST_F(CrashSafetyTest, KillsAtEachDayFileAndAtRandomLoseNoConfirmedDay) {
    // At each step of a new day, twice over so that a resumed day is killed again.
    const std::pair<KillAt, const char*> steps[] = {{KillAt::mapFile, "the night's map file in place"},
                                                    {KillAt::animalFile, "the animal file in place"},
                                                    {KillAt::confirmCommit, "the confirmation's commit"},
                                                    {KillAt::afterConfirmation, "the confirmation over"}};
    for (int round = 0; round < 2; ++round)
        for (auto [killAt, what] : steps) {
            RunAndKill(killAt, 180000);  // it kills itself; a sanitized build takes its time
            if (HasFatalFailure()) return;
            Verify(std::string("kill right after ") + what);
        }
    // At random moments of play, nights and saves included.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> ms(30, 900);
    const int kills = Kills();
    for (int i = 0; i < kills; ++i) {
        int after = ms(random);
        RunAndKill(KillAt::outside, after);
        if (HasFatalFailure()) return;
        Verify("random kill " + std::to_string(i) + " after " + std::to_string(after) + " ms");
    }
    auto lines = ReadJournal(journal);
    int confirmedDays = 0;
    for (auto& l : lines) confirmedDays += l["kind"] == "C";
    // Each kill from the animal file on leaves one confirmed day; the random ones add more.
    EXPECT_GE(confirmedDays, 6) << "the game moved on between the kills";
}

// A purchase and the wood it cost are stored together: a kill right after a purchase of the first
// day (which has no snapshot to resume) starts again with both, and the camp drawn at the fire
// level it burns at.
TEST_F(CrashSafetyTest, APurchaseKeepsItsPriceThroughAKill) {
    struct Case {
        std::vector<std::string> buttons;
        int level, axe, wood;
    };
    const Case cases[] = {{{"FireBuy"}, 2, 0, 15}, {{"AxeBuy"}, 1, 1, 15}, {{"FireBuy", "AxeBuy"}, 2, 1, 5}};
    for (const auto& c : cases)
        for (KillBuyer killAt : {KillBuyer::atCommit, KillBuyer::paid}) {
            SCOPED_TRACE(c.buttons.back() + " of " + std::to_string(c.buttons.size()) +
                         (killAt == KillBuyer::atCommit ? ", killed at its commit" : ", killed once paid"));
            std::error_code ec;
            fs::remove_all(data, ec);
            RunAndKill([&] { BuyAndDie(data, c.buttons, killAt); }, 180000);
            if (HasFatalFailure()) return;
            auto driver = Start(data, kShopTuning);
            json s = driver->State();
            EXPECT_EQ(s["day"], 0);
            EXPECT_EQ(s["camp"]["level"], c.level);
            EXPECT_EQ(s["hero"]["axe"], c.axe);
            EXPECT_EQ(s["wood"]["count"], c.wood);
            int campCells = 0;
            for (const auto& cell : s["map"]["cells"]) campCells += cell["kind"] == "Camp";
            EXPECT_EQ(campCells, 3 * c.level * (c.level + 1)) << "the camp around the fire at level " << c.level;
            driver.reset();
            engine::PlayerPrefs::Close();
        }
}
