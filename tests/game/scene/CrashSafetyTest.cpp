// Crash safety: the game is played headless in a child process, day after day, and killed with
// SIGKILL - at random moments, and at each commit of a day's confirmation. After every kill the
// next start must open the store, read every day file, and resume the last confirmed day with
// exactly the values that were confirmed (or the morning that was reached, still to confirm).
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
#include "game/scene/HeadlessDriver.h"
#include "game/scene/SensiblePlayer.h"
#include "game/world/TilemapData.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Short days, plenty of wood and food, no end in sight: every night is survived.
const std::vector<std::string> kTuning = {"isFirstRun=int:0",    "_startWood=int:5000",
                                          "_startMeal=int:5000", "_winDaysCount=int:100000",
                                          "_dayLenght=float:6",  "_animalsSpawnCount=int:0"};

json Values(const nlohmann::ordered_json& s) { return SensiblePlayer::DayValues(s); }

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

std::unique_ptr<HeadlessDriver> Start(const std::string& data) {
    engine::AppPaths::Configure("fenwatch", data);
    SaveFolder::OpenStore();
    HeadlessOptions options;
    options.seed = 11;
    options.prefs = kTuning;
    auto driver = std::make_unique<HeadlessDriver>(options);
    driver->scene().StepFrames(20);
    return driver;
}

// The child: plays until killed. With killAtCommit > 0 it kills itself at that commit of its
// first confirmation, or just after the confirmation when it has fewer commits.
[[noreturn]] void PlayUntilKilled(const std::string& data, const std::string& journal, int killAtCommit) {
    engine::Debug::SetConsole(false);
    auto driver = Start(data);
    int commits = -1;
    engine::PlayerPrefs::Store().SetCommitObserver([&] {
        if (commits >= 0 && ++commits == killAtCommit) raise(SIGKILL);
    });
    std::ostringstream out;
    // Play is pressed at the start and after each confirmation only: pressed in the last steps
    // of a night it would run the clock beside the night, under the morning message.
    if (!MorningOpen(driver->State()) && !driver->Execute("menu play", out).empty()) _exit(14);
    for (;;) {
        json s = driver->State();
        if (MorningOpen(s)) {
            Journal(journal, "M", Values(s));
            if (killAtCommit > 0) commits = 0;
            if (!driver->Execute("message close", out).empty()) _exit(12);
            if (killAtCommit > 0) raise(SIGKILL);
            driver->scene().StepFrames(5);
            Journal(journal, "C", Values(driver->State()));
            if (!driver->Execute("menu play", out).empty()) _exit(14);
        } else if (s["messages"]["open"] == true) {
            _exit(13);  // the game was lost: the tuning should prevent that
        }
        driver->scene().StepFrames(20);
    }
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
        engine::Debug::SetConsole(false);
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::AppPaths::Reset();
        engine::Debug::SetConsole(true);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // One child run, ended by a kill: its own, or ours after `ms` milliseconds.
    void RunAndKill(int killAtCommit, int ms) {
        engine::PlayerPrefs::Close();  // no connection crosses the fork
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) PlayUntilKilled(data, journal, killAtCommit);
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
            ASSERT_EQ(driver->Execute("message close", out), "");
            driver->scene().StepFrames(5);
            json after = Values(driver->State());
            if (lastIsMorning && now["day"] == (*morning)["day"]) {
                json expected = *morning;
                expected["points"] = expected["points"].get<int>() + 1;  // the new day's point, once
                EXPECT_EQ(after, expected);
            }
            Journal(journal, "C", after);
        } else if (lastIsMorning && now["day"] == (*morning)["day"]) {
            // Confirmed by the kill's last commit: the morning plus its one point.
            json expected = *morning;
            expected["points"] = expected["points"].get<int>() + 1;
            EXPECT_EQ(now, expected);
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
    std::string data, journal;
};

}  // namespace

TEST_F(CrashSafetyTest, KillsInsideTheConfirmationAndAtRandomLoseNoConfirmedDay) {
    // Inside the confirmation: at commits spread over its first dozen.
    for (int k : {1, 2, 3, 4, 6, 8, 10, 12}) {
        RunAndKill(k, 180000);  // it kills itself at the morning; a sanitized build takes its time
        if (HasFatalFailure()) return;
        Verify("kill at commit " + std::to_string(k) + " of a confirmation");
    }
    // At random moments of play, nights and saves included.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> ms(30, 900);
    const int kills = Kills();
    for (int i = 0; i < kills; ++i) {
        int after = ms(random);
        RunAndKill(0, after);
        if (HasFatalFailure()) return;
        Verify("random kill " + std::to_string(i) + " after " + std::to_string(after) + " ms");
    }
    auto lines = ReadJournal(journal);
    int confirmedDays = 0;
    for (auto& l : lines) confirmedDays += l["kind"] == "C";
    // Each kill inside a confirmation leaves one confirmed day; the random ones add more.
    EXPECT_GE(confirmedDays, 8) << "the game moved on between the kills";
}
