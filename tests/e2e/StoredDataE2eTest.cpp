#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "E2e.h"
#include "tests/support/Unwritable.h"

namespace fs = std::filesystem;

namespace {

const std::string kSkipTutorial = "isFirstRun=int:0";

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A data folder whose first day was survived and confirmed: day 1 holds 16 wood, or `dayOneWood`
// when a larger `stock` is given (enough for the nights a test plays on).
void PlayToDayOne(const RunOptions& options, const std::vector<std::string>& stock = {"_startWood=int:40"},
                  int dayOneWood = 16) {
    std::vector<std::string> prefs{kSkipTutorial};
    prefs.insert(prefs.end(), stock.begin(), stock.end());
    auto night = RunScript("day_at_camp.txt", prefs, options);
    ASSERT_EQ(night.exitCode, 0) << night.err;
    auto confirm = RunScript("new_day_confirm.txt", {}, options);
    ASSERT_EQ(confirm.exitCode, 0) << confirm.err;
    ASSERT_EQ(confirm.states.at(0)["prefs"]["Resource_WOOD_1"], dayOneWood);
}

// The wrapper of a run on a small filesystem of its own (a tmpfs in a private mount namespace, gone
// with the run): it starts from a copy of `seed`, is filled up to `freeBytes` before the game
// starts, and what it held at the end is copied to `out`. Empty when this user cannot mount.
// A negative `freeBytes` leaves the filesystem (of `size`, as mount takes it) as the seed fills it.
std::vector<std::string> OnNearlyFullDisk(const std::string& mountPoint, const std::string& seed,
                                          const std::string& out, int freeBytes, const std::string& size = "8m") {
    if (geteuid() != 0 || std::system("unshare -m true >/dev/null 2>&1") != 0) return {};
    const std::string fill = freeBytes < 0 ? std::string("true")
                                           : "{ cat /dev/zero > \"$M/filler\" 2>/dev/null; truncate -s -" +
                                                 std::to_string(freeBytes) + " \"$M/filler\"; }";
    const std::string script = "M=$1 S=$2 O=$3; shift 3; mount -t tmpfs -o size=" + size +
                               " tmpfs \"$M\" && cp -a \"$S\"/. \"$M\"/ && " + fill +
                               " && \"$@\"; rc=$?; rm -f \"$M/filler\"; cp -a \"$M\"/. \"$O\"/; exit $rc";
    return {"unshare", "-m", "--propagation", "private", "sh", "-c", script, "sh", mountPoint, seed, out};
}

// A run on a small filesystem of its own that is full as the game starts and gets room while it
// plays: the game reads its script from a FIFO; `first` goes in, and once the game has printed
// `states` state lines the filler is removed and `rest` goes in. The folder as the run left it is
// copied to `out`. Empty when this user cannot mount.
std::vector<std::string> OnDiskFullUntilPlayed(const std::string& mountPoint, const std::string& seed,
                                               const std::string& out, const std::string& pipes,
                                               const std::string& first, int states, const std::string& rest) {
    if (geteuid() != 0 || std::system("unshare -m true >/dev/null 2>&1") != 0) return {};
    std::ofstream(pipes + "/first") << first;
    std::ofstream(pipes + "/rest") << rest;
    const std::string script =
        "M=$1 S=$2 O=$3 P=$4; shift 4; mount -t tmpfs -o size=8m tmpfs \"$M\" && cp -a \"$S\"/. \"$M\"/ && "
        "{ cat /dev/zero > \"$M/filler\" 2>/dev/null; true; } && mkfifo \"$P/script\" || exit 90; "
        "\"$@\" --script \"$P/script\" > \"$P/out\" & game=$!; exec 3> \"$P/script\"; cat \"$P/first\" >&3; i=0; "
        "until [ \"$(grep -c '^{' \"$P/out\")\" -ge " +
        std::to_string(states) +
        " ] || [ $i -ge 2400 ] || ! kill -0 $game 2>/dev/null; do sleep 0.05; i=$((i+1)); done; rm -f \"$M/filler\"; "
        "cat \"$P/rest\" >&3; "
        "exec 3>&-; wait $game; rc=$?; cat \"$P/out\"; cp -a \"$M\"/. \"$O\"/; exit $rc";
    return {"unshare", "-m", "--propagation", "private", "sh", "-c", script, "sh", mountPoint, seed, out, pipes};
}

// A start as the player makes it: the loading screen goes, the error panel (when one is open) is
// answered, and the day is played a while.
std::string Restart(bool errorShown) {
    return std::string("wait 1\nstate\n") + (errorShown ? "press Game/Canvas/Dialogs/Error/Ok\n" : "") +
           "wait 2\nmenu play\nwait 5\nstate\n";
}

// A copy of a folder, or a folder made read-only for the run: a read-only bind mount for root (in a
// private mount namespace), the mode bits for anyone else. Empty when neither works here.
std::vector<std::string> InReadOnlyFolder(const std::string& dir) {
    if (geteuid() != 0)
        return chmod(dir.c_str(), 0555) == 0 ? std::vector<std::string>{"env"} : std::vector<std::string>{};
    if (std::system("unshare -m true >/dev/null 2>&1") != 0) return {};
    return {"unshare",
            "-m",
            "--propagation",
            "private",
            "sh",
            "-c",
            "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && shift && exec \"$@\"",
            "sh",
            dir};
}

}  // namespace

// The disk fills during play, for real, and stays full across two nights: the store and then each
// morning's day files are refused. The game says so and plays on (the clock runs, the nights pass),
// and the next start on what the disk kept is clean, on the last day whose files are all there.
// The player answers each error panel before the message or Play under it.
TEST(StoredDataE2e, FullDiskIsReportedOnceAndTheNextStartIsClean) {
    TempDir seed, disk, out;
    RunOptions full;
    full.dataDir = disk.path();
    full.wrapper = OnNearlyFullDisk(disk.path(), seed.path(), out.path(), 32 * 1024);
    if (full.wrapper.empty()) GTEST_SKIP() << "cannot mount a small filesystem here";
    RunOptions seedOptions;
    seedOptions.dataDir = seed.path();
    PlayToDayOne(seedOptions, {"_startWood=int:300", "_startMeal=int:300"}, 276);

    std::optional<AllowLoggedErrors> refused(
        std::vector<std::string>{"database or disk is full", "No space left on device", "still refuses writes"});
    auto run = RunScriptText(
        "state\nmenu play\nwait 40\nstate\nwait 80\nstate\nmessage close\nwait 0.5\n"
        "press Game/Canvas/Dialogs/Error/Ok\nwait 0.5\nmenu play\nwait 120\nstate\npress Game/Canvas/Dialogs/Error/Ok\n"
        "wait 0.5\nmessage close\nstate\n",
        {}, full);
    refused.reset();
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    ASSERT_EQ(run.states.size(), 5u);
    EXPECT_EQ(run.states[0]["day"], 1);
    EXPECT_EQ(run.states[0]["errors"]["open"], false);
    auto& evening = run.states[1];
    EXPECT_EQ(evening["errors"]["open"], true);
    EXPECT_NE(evening["clock"]["hours"], "8:00") << "the clock runs";
    EXPECT_EQ(run.states[2]["day"], 2) << "the night passes on a full disk";
    EXPECT_EQ(run.states[3]["day"], 3);
    EXPECT_EQ(run.states[4]["day"], 3);
    EXPECT_EQ(run.states[4]["prefs"]["LastSavedDay"], 1);
    EXPECT_EQ(Count(run.err, "cannot save to"), 1) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find("database or disk is full"), std::string::npos);
    for (int day : {2, 3}) {
        const std::string lost = "Day " + std::to_string(day) + " could not be saved (";
        EXPECT_GE(Count(run.err, lost), 1) << run.err.substr(0, 3000);
    }
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos);
    EXPECT_NE(run.err.find("a restart resumes day 1"), std::string::npos);

    RunOptions next;
    next.dataDir = out.path();
    auto again = RunScriptText("state\n", {}, next);
    ASSERT_EQ(again.exitCode, 0) << again.err.substr(0, 2000);
    ASSERT_EQ(again.states.size(), 1u);
    auto& start = again.states[0];
    EXPECT_EQ(start["day"], 1) << "the confirmed day is kept";
    EXPECT_EQ(start["wood"]["count"], 276);
    EXPECT_EQ(start["isFirstRun"], false);
    EXPECT_EQ(start["errors"]["open"], false);
    EXPECT_EQ(Count(again.err, "[error]"), 0) << again.err.substr(0, 2000);
    for (auto& e : fs::directory_iterator(out.path())) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "a refused day file leaves no temp file: " << name;
    }
    EXPECT_TRUE(fs::exists(fs::path(out.path()) / "save_1.txt"));
    EXPECT_TRUE(fs::exists(fs::path(out.path()) / "animals_1.txt"));
}

// A session on a disk full from its start: its first recorded event crosses into a page the disk
// cannot give, and only the part before it is taken (the events file is made to end a few bytes
// short of a page). The part is taken back, and the next session, with room again, writes whole
// lines only: none joined to a cut one.
TEST(StoredDataE2e, AnEventLineTheFullDiskCutsIsNotJoinedToTheNextSession) {
    TempDir seed, disk, out;
    RunOptions full;
    full.dataDir = disk.path();
    full.wrapper = OnNearlyFullDisk(disk.path(), seed.path(), out.path(), 0);
    if (full.wrapper.empty()) GTEST_SKIP() << "cannot mount a small filesystem here";
    RunOptions seedOptions;
    seedOptions.dataDir = seed.path();
    PlayToDayOne(seedOptions);
    const std::string name = "analytics-events.jsonl";
    std::string kept = ReadAll(fs::path(seed.path()) / name);
    const std::size_t page = 4096, room = 16;
    const std::size_t pad = page - room - kept.size() % page;
    ASSERT_GT(pad, 16u);
    kept += R"({"pad":")" + std::string(pad - 11, 'x') + "\"}\n";
    std::ofstream(fs::path(seed.path()) / name, std::ios::binary | std::ios::trunc) << kept;
    ASSERT_EQ(kept.size() % page, page - room);

    std::optional<AllowLoggedErrors> refused(std::in_place, std::vector<std::string>{"cannot be written"});
    auto run = RunScriptText("wait 1\nstate\n", {}, full);
    refused.reset();
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    const fs::path events = fs::path(out.path()) / name;
    EXPECT_TRUE(ReadAll(events) == kept) << "nothing of the line the disk refused is left";

    RunOptions next;
    next.dataDir = out.path();
    auto again = RunScriptText("wait 1\nstate\n", {}, next);
    ASSERT_EQ(again.exitCode, 0) << again.err.substr(0, 2000);
    const std::string text = ReadAll(events);
    ASSERT_GT(text.size(), kept.size()) << "the next session records";
    EXPECT_EQ(text.compare(0, kept.size(), kept), 0);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(nlohmann::json::accept(line)) << line.substr(0, 300);
}

// The disk is full as the game starts, for real: the store cannot be opened for writing and the
// run plays on from a copy in memory, says so, and saves it back once the disk has room, with the
// nights played since: the next start is on the last of them.
TEST(StoredDataE2e, AStoreRefusedAtTheStartIsSavedOnceTheDiskHasRoom) {
    TempDir seed, disk, out, pipes;
    const auto wrapper = OnDiskFullUntilPlayed(
        disk.path(), seed.path(), out.path(), pipes.path(), Restart(true), 2,
        "wait 120\nmessage close\nwait 0.5\nmenu play\nwait 120\nmessage close\nwait 0.5\nstate\nquit\n");
    if (wrapper.empty()) GTEST_SKIP() << "cannot mount a small filesystem here";
    RunOptions seedOptions;
    seedOptions.dataDir = seed.path();
    PlayToDayOne(seedOptions, {"_startWood=int:300", "_startMeal=int:300"}, 276);

    std::optional<AllowLoggedErrors> refused(std::in_place, std::vector<std::string>{"cannot be written"});
    auto run = RunFenwatch({"--headless", "--data-dir", disk.path()}, wrapper, 120);
    refused.reset();
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    ASSERT_EQ(run.states.size(), 3u) << run.err.substr(0, 2000);
    EXPECT_EQ(run.states[0]["day"], 1) << "the saved day, read from the refused store";
    EXPECT_EQ(run.states[0]["errors"]["open"], true);
    EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << run.err.substr(0, 2000);
    EXPECT_NE(run.states[1]["clock"]["hours"], "8:00") << "the clock runs";
    EXPECT_EQ(run.states[2]["day"], 3);

    RunOptions next;
    next.dataDir = out.path();
    auto again = RunScriptText("state\n", {}, next);
    ASSERT_EQ(again.exitCode, 0) << again.err.substr(0, 2000);
    ASSERT_EQ(again.states.size(), 1u);
    EXPECT_EQ(again.states[0]["day"], 3) << "the nights played once the disk had room are kept";
    EXPECT_EQ(again.states[0]["prefs"]["LastSavedDay"], 3);
    EXPECT_EQ(again.states[0]["wood"]["count"], run.states[2]["wood"]["count"]);
    EXPECT_EQ(again.states[0]["errors"]["open"], false);
}

// A small disk, for real (300 KiB): the store, the files SQLite keeps beside it and the day files
// share it, and each night's day files find room (the log beside the store is emptied after each
// night's and morning's save instead of staying a quarter of a megabyte), so the next start is on
// the last night played.
TEST(StoredDataE2e, OnASmallDiskEveryNightIsSaved) {
    TempDir seed, disk, out;
    RunOptions small;
    small.dataDir = disk.path();
    small.timeoutSeconds = 120;
    small.wrapper = OnNearlyFullDisk(disk.path(), seed.path(), out.path(), -1, "300k");
    if (small.wrapper.empty()) GTEST_SKIP() << "cannot mount a small filesystem here";
    auto run = RunScriptText(
        "wait 4\nmenu play\nwait 120\nmessage close\nwait 1\nmenu play\nwait 120\nmessage close\nwait 1\n"
        "menu play\nwait 120\nmessage close\nwait 1\nstate\n",
        {kSkipTutorial, "_startWood=int:300", "_startMeal=int:300"}, small);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_EQ(run.states[0]["day"], 3);
    EXPECT_EQ(run.states[0]["errors"]["open"], false);

    RunOptions next;
    next.dataDir = out.path();
    auto again = RunScriptText("state\n", {}, next);
    ASSERT_EQ(again.exitCode, 0) << again.err.substr(0, 2000);
    ASSERT_EQ(again.states.size(), 1u);
    EXPECT_EQ(again.states[0]["day"], 3);
    EXPECT_EQ(again.states[0]["prefs"]["LastSavedDay"], 3);
    for (int day : {1, 2, 3}) {
        EXPECT_TRUE(fs::exists(fs::path(out.path()) / ("save_" + std::to_string(day) + ".txt"))) << day;
        EXPECT_TRUE(fs::exists(fs::path(out.path()) / ("animals_" + std::to_string(day) + ".txt"))) << day;
    }
}

// A data folder that cannot be written (SQLite cannot make the files it keeps beside the store):
// the day resumes from the store, the error is shown once, and play goes on from memory.
TEST(StoredDataE2e, ReadOnlyFolderResumesTheDayAndPlaysOn) {
    TempDir data;
    RunOptions options;
    options.dataDir = data.path();
    PlayToDayOne(options);
    const fs::path store = fs::path(data.path()) / "prefs.sqlite3";
    const std::string before = ReadAll(store);
    options.wrapper = InReadOnlyFolder(data.path());
    if (options.wrapper.empty()) GTEST_SKIP() << "cannot make a folder read-only here";

    AllowLoggedErrors refused({"cannot be written"});
    auto run = RunScriptText("state\nmenu play\nwait 5\nstate\n", {}, options);
    chmod(data.path().c_str(), 0755);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    ASSERT_EQ(run.states.size(), 2u);
    auto& start = run.states[0];
    EXPECT_EQ(start["isFirstRun"], false) << "never a first run with empty preferences";
    EXPECT_EQ(start["day"], 1);
    EXPECT_EQ(start["wood"]["count"], 16);
    EXPECT_EQ(start["errors"]["open"], true);
    EXPECT_NE(run.states[1]["clock"]["hours"], "8:00") << "the clock runs";
    EXPECT_TRUE(ReadAll(store) == before);
}

// A store that cannot be written: the day resumes from it, the error is shown once, and the
// game plays on from memory (the clock runs) without a failure on every step.
TEST(StoredDataE2e, ReadOnlyStoreIsReportedOnceAndPlayGoesOn) {
    TempDir data;
    RunOptions options;
    options.dataDir = data.path();
    PlayToDayOne(options);
    const fs::path store = fs::path(data.path()) / "prefs.sqlite3";
    const std::string before = ReadAll(store);
    Unwritable lock(store.string());
    if (!lock.ok()) GTEST_SKIP() << "cannot make a file unwritable here";

    AllowLoggedErrors refused({"is read-only"});
    auto run = RunScriptText("state\nmenu play\nwait 5\nstate\n", {}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    ASSERT_EQ(run.states.size(), 2u);
    auto& start = run.states[0];
    EXPECT_EQ(start["day"], 1);
    EXPECT_EQ(start["wood"]["count"], 16);
    EXPECT_EQ(start["errors"]["open"], true);
    auto& later = run.states[1];
    EXPECT_EQ(later["gameState"], "TimeIsOn");
    EXPECT_NE(later["clock"]["hours"], "8:00") << "the clock runs";
    EXPECT_EQ(Count(run.err, "read-only"), 1) << run.err.substr(0, 2000);
    EXPECT_EQ(Count(run.err, "readonly"), 0) << run.err.substr(0, 2000);
    EXPECT_TRUE(ReadAll(store) == before);
}

namespace {

// The names and bytes of a folder's files.
std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    for (auto& e : fs::directory_iterator(dir)) files.emplace_back(e.path().filename().string(), ReadAll(e.path()));
    std::sort(files.begin(), files.end());
    return files;
}

// A game started on a script that is a FIFO, in the background: it takes its data folder, starts,
// and waits for the rest of its script, which `Send` gives it. The wrapper writes the game's
// process id to "<fifo>.pid".
class WaitingGame {
public:
    WaitingGame(const std::string& data, const std::string& fifo) {
        EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        _run = std::thread([=, this] {
            _result = RunFenwatch({"--headless", "--script", fifo, "--data-dir", data},
                                  {"sh", "-c", "\"$@\" & echo $! > \"$0.pid\"; wait $!", fifo}, 120);
        });
        _fd = open(fifo.c_str(), O_WRONLY);
        // Once the picture is there, the game has started and waits for the next line.
        const std::string ready = fifo + ".png";
        const std::string line = "screenshot " + ready + "\n";
        EXPECT_EQ(write(_fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        for (int i = 0; i < 3000 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(fs::exists(ready)) << "the game did not start";
    }
    ~WaitingGame() { Finish(""); }
    // Gives the game its script and waits for it to end.
    void Send(const std::string& script) { Finish(script); }
    const RunResult& result() const { return _result; }

private:
    void Finish(const std::string& script) {
        if (_fd >= 0) {
            if (!script.empty()) {
                EXPECT_EQ(write(_fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
            }
            close(_fd);
            _fd = -1;
        }
        if (_run.joinable()) _run.join();
    }
    std::thread _run;
    int _fd = -1;
    RunResult _result;
};

pid_t ReadPid(const std::string& pidFile) {
    std::ifstream in(pidFile);
    pid_t pid = 0;
    return in >> pid ? pid : 0;
}

}  // namespace

// Two games on one data folder would share its day counter (two nights, one night's wood): the
// second is refused with the reason and touches nothing, the first plays and saves as if alone,
// and a game killed while it has the folder does not keep the next one out.
TEST(StoredDataE2e, OneGamePerDataFolder) {
    TempDir data, pipes;
    RunOptions options;
    options.dataDir = data.path();
    options.timeoutSeconds = 60;
    PlayToDayOne(options, {"_startWood=int:300", "_startMeal=int:300"}, 276);
    {
        WaitingGame first(data.path(), pipes.path() + "/first");
        const auto before = Snapshot(data.path());
        auto second = RunScript("day_at_camp.txt", {}, options);
        EXPECT_FALSE(second.timedOut);
        EXPECT_EQ(second.exitCode, 1) << second.err.substr(0, 2000);
        EXPECT_TRUE(second.states.empty());
        EXPECT_NE(second.err.find("is in use by another Fenwatch"), std::string::npos) << second.err.substr(0, 2000);
        EXPECT_TRUE(Snapshot(data.path()) == before) << "the second game touched nothing";

        first.Send("state\nmenu play\nwait 120\nmessage close\nstate\n");
        const auto& played = first.result();
        ASSERT_EQ(played.exitCode, 0) << played.err.substr(0, 2000);
        ASSERT_EQ(played.states.size(), 2u);
        EXPECT_EQ(played.states[0]["day"], 1);
        EXPECT_EQ(played.states[1]["day"], 2);
    }
    {
        WaitingGame killed(data.path(), pipes.path() + "/killed");
        const pid_t pid = ReadPid(pipes.path() + "/killed.pid");
        ASSERT_GT(pid, 0);
        kill(pid, SIGKILL);
    }
    auto next = RunScript("resume.txt", {}, options);
    ASSERT_EQ(next.exitCode, 0) << next.err.substr(0, 2000);
    ASSERT_EQ(next.states.size(), 1u);
    EXPECT_EQ(next.states[0]["day"], 2) << "one night, one day";
    EXPECT_EQ(next.states[0]["errors"]["open"], false);
}
