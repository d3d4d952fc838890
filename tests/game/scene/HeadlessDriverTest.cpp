#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/HeadlessGameTest.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/HeadlessDriver.h"
#include "game/driver/StateReport.h"

using engine::PlayerPrefs;

namespace {
class HeadlessDriverTest : public HeadlessGameTest {
protected:
    // Emptying both streams lets one test call this several times, as the loop over bad lines
    // does, and look at the latest script alone.
    int Run(const std::string& script, HeadlessOptions options = {}) {
        Build(options);
        std::istringstream in(script);
        out.str("");
        err.str("");
        return driver->RunScript(in, out, err);
    }
    // Parses the output line by line. A line that is not JSON makes parse throw and fails the
    // test, so this also proves that the script printed nothing but state reports.
    std::vector<nlohmann::json> States() const {
        std::vector<nlohmann::json> states;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) states.push_back(nlohmann::json::parse(line));
        return states;
    }
    std::ostringstream out, err;
};
}  // namespace

TEST_F(HeadlessDriverTest, WaitAdvancesFixedFramesAndStateReportsTheGame) {
    // A second is 60 frames: wait 2 reaches frame 120, and frames 30 brings it to 150, or 2.5
    // seconds. The comment, the blank line and the \r\n ending are there on purpose; the script
    // must accept them all.
    ASSERT_EQ(Run("# two seconds of play\n\nwait 2\nstate\nframes 30\r\nstate\n"), 0) << err.str();
    auto states = States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["frame"], 120);
    EXPECT_NEAR(states[0]["time"].get<double>(), 2.0, 1e-6);
    EXPECT_EQ(states[1]["frame"], 150);
    EXPECT_NEAR(states[1]["time"].get<double>(), 2.5, 1e-6);
    for (auto& s : states) {
        EXPECT_EQ(s["timeScale"], 1.0);
        EXPECT_EQ(s["gameState"], "TimeIsOn");
        EXPECT_EQ(s["isFirstRun"], true);
        EXPECT_EQ(s["loader"]["label"], "GRW...");
        EXPECT_EQ(s["loader"]["value"], 40.0);
        // The live flag and the stored pref differ here: the game still reports a first run while
        // the pref reads 0.
        EXPECT_EQ(s["prefs"]["isFirstRun"], 0);
    }
    EXPECT_TRUE(driver->scene().quitRequested()) << "the end of a script quits the application";
}

// Prefs are written before the game is created: a stored "isFirstRun" skips the tutorial.
TEST_F(HeadlessDriverTest, PrefsAreWrittenBeforeTheGameStarts) {
    HeadlessOptions options;
    // The last entry holds a space, a second '=' and a second ':' in its value. Only the first
    // separators split the entry, so the whole of "a b=c:d" is stored.
    options.prefs = {"isFirstRun=int:1", "_dayLenght=float:40.5", "name=string:a b=c:d"};
    ASSERT_EQ(Run("state\n", options), 0) << err.str();
    auto s = States().at(0);
    EXPECT_EQ(s["isFirstRun"], false);
    EXPECT_EQ(s["gameState"], "TimeIsOff");
    EXPECT_EQ(s["prefs"]["isFirstRun"], 1);
    EXPECT_FLOAT_EQ(s["prefs"]["_dayLenght"].get<float>(), 40.5f);
    EXPECT_EQ(s["prefs"]["name"], "a b=c:d");
}

// Stored text is whatever bytes were stored (a record copied from a binary file): the state report
// replaces the bytes that are not UTF-8 and keeps the rest, in values and keys alike.
TEST_F(HeadlessDriverTest, StoredTextThatIsNotUtf8IsReplacedInTheState) {
    HeadlessOptions options;
    options.prefs = {"isFirstRun=int:1", "_Errors_LastError=string:at \xff\xfe end", "lone=string:\xc3",
                     "k\x80"
                     "ey=int:4",
                     "fine=string:Лес"};
    ASSERT_EQ(Run("state\nwait 1\nstate\n", options), 0) << err.str();
    auto states = States();
    ASSERT_EQ(states.size(), 2u);
    for (auto& s : states) {
        EXPECT_EQ(s["prefs"]["_Errors_LastError"], "at \ufffd\ufffd end");
        EXPECT_EQ(s["prefs"]["lone"], "\ufffd");
        EXPECT_EQ(s["prefs"]["k\ufffdey"], 4);
        EXPECT_EQ(s["prefs"]["fine"], "Лес");
    }
}

// A store that starts refusing writes during play (another process takes its write lock): one
// error report, the clock runs on, and what was held in memory reaches the file once it is free.
TEST_F(HeadlessDriverTest, StoreRefusingWritesDuringPlayIsReportedOnceAndPlayGoesOn) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("fenwatch-held-" + std::to_string(getpid()) + ".sqlite3")).string();
    std::filesystem::remove(file);
    PlayerPrefs::Open(file);
    HeadlessOptions options;
    options.prefs = {"isFirstRun=int:1"};
    Build(options);
    std::ostringstream ignored;
    ASSERT_EQ(driver->Execute("menu play", ignored), "");
    driver->scene().StepFrames(120);
    ASSERT_EQ(driver->State()["errors"]["open"], false);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM prefs;", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::Debug::ClearEntries();
    AllowLogged("(database is locked)");
    const std::string clockBefore = driver->State()["clock"]["hours"];
    driver->scene().StepFrames(600);
    auto held = driver->State();
    EXPECT_EQ(held["errors"]["open"], true);
    EXPECT_NE(held["prefs"]["_Errors_LastError"].get<std::string>().find("locked"), std::string::npos);
    EXPECT_NE(held["clock"]["hours"], clockBefore) << "the clock runs on";
    EXPECT_TRUE(PlayerPrefs::Store().holdingWrites());
    int reports = 0;
    for (const auto& e : engine::Debug::Entries()) reports += e.text.find("cannot save") != std::string::npos;
    EXPECT_EQ(reports, 1);

    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs::Store().SetRetryInterval(std::chrono::milliseconds(0));
    driver->scene().StepFrames(120);
    EXPECT_TRUE(PlayerPrefs::Store().persistent()) << "saved once the file takes writes again";
    const float current15 = PlayerPrefs::GetFloat("Current15", -1);
    driver.reset();
    PlayerPrefs::Close();
    {
        engine::PreferenceStore reopened(file);
        EXPECT_EQ(reopened.GetFloat("Current15", -2), current15);
        EXPECT_TRUE(reopened.HasKey("isFirstRun"));
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
}

TEST_F(HeadlessDriverTest, BadPrefsAreRefusedWithTheReason) {
    // "k=int" has no colon and fails on its form, while "k=int:" has one and fails on its empty
    // value. 99999999999 does not fit a 32-bit int, and nan is refused although it is a float.
    const std::pair<const char*, const char*> cases[] = {
        {"novalue", "KEY=TYPE:VALUE"},  {"=int:1", "KEY=TYPE:VALUE"},   {"k=int", "KEY=TYPE:VALUE"},
        {"k=int:", "not an int"},       {"k=int:1.5", "not an int"},    {"k=int:99999999999", "not an int"},
        {"k=float:abc", "not a float"}, {"k=float:nan", "not a float"}, {"k=bool:1", "unknown type"},
    };
    for (auto [arg, reason] : cases) {
        std::string why = HeadlessDriver::ApplyPref(arg);
        EXPECT_NE(why.find(reason), std::string::npos) << arg << " -> " << why;
        // A refused entry must leave nothing behind in the store.
        EXPECT_FALSE(PlayerPrefs::HasKey("k")) << arg;
    }
    HeadlessOptions options;
    options.prefs = {"k=int:x"};
    // Given through the options, the same kind of refusal becomes an exception, so no driver comes
    // into being.
    EXPECT_THROW(HeadlessDriver{options}, std::invalid_argument);
}

// A bad line stops the run at that line with status 2; nothing after it runs.
TEST_F(HeadlessDriverTest, BadLinesStopTheRunNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "line 2: unknown command 'jump'"},
        {"wait", "line 2: wait needs"},
        {"wait -1", "line 2: wait needs"},
        {"wait soon", "line 2: wait needs"},
        {"wait 1 2", "line 2: wait needs"},
        {"frames 1.5", "line 2: frames needs"},
        {"frames -3", "line 2: frames needs"},
        {"state now", "line 2: state takes no arguments"},
        {"quit now", "line 2: quit takes no arguments"},
    };
    for (auto [bad, message] : cases) {
        EXPECT_EQ(Run(std::string("frames 1\n") + bad + "\nstate\n"), HeadlessDriver::kUsageError) << bad;
        EXPECT_NE(err.str().find(message), std::string::npos) << bad << " -> " << err.str();
        EXPECT_TRUE(out.str().empty()) << bad;
    }
}

TEST_F(HeadlessDriverTest, QuitEndsTheScriptThere) {
    // The unknown command after quit would give the usage status if it were read, so status 0
    // shows that the rest of the script is not checked either.
    ASSERT_EQ(Run("state\nquit\nstate\njump\n"), 0) << err.str();
    EXPECT_EQ(States().size(), 1u);
    EXPECT_TRUE(driver->scene().quitRequested());
}

// Registered sections join the state line, registered commands run with their arguments, and a
// refused command stops the run with its reason.
TEST_F(HeadlessDriverTest, RegisteredSectionsAndCommandsJoinTheDriver) {
    // The poke handler holds a reference to this vector, so the vector must outlive every use of
    // the command.
    std::vector<std::string> seen;
    HeadlessOptions options;
    // Registration happens during the build, because sections and commands of an earlier game do
    // not carry over to the next.
    options.scene.beforeWake = [&seen](SceneContext&) {
        StateReport::Add("probe", [] { return nlohmann::ordered_json{{"frames", GameManager::instance != nullptr}}; });
        DriverCommands::Add("poke", [&seen](const std::vector<std::string>& args) -> std::string {
            // A handler answers with an empty string for success and with the reason for a
            // refusal; the driver puts the line number in front.
            if (args.empty()) return "poke needs a target";
            seen.insert(seen.end(), args.begin(), args.end());
            return "";
        });
    };
    ASSERT_EQ(Run("poke a b\nstate\npoke\nstate\n", options), HeadlessDriver::kUsageError);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    auto states = States();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["probe"]["frames"], true);
    EXPECT_NE(err.str().find("line 3: poke needs a target"), std::string::npos) << err.str();

    // A new game starts with no sections or commands of the previous one.
    ASSERT_EQ(Run("state\n"), 0);
    EXPECT_FALSE(States().at(0).contains("probe"));
    EXPECT_EQ(Run("poke a\n"), HeadlessDriver::kUsageError);
}

TEST_F(HeadlessDriverTest, SeedMakesRunsRepeatable) {
    HeadlessOptions options;
    options.seed = 42;
    Run("", options);
    // Equal draws need the same seed and the same number of draws during startup. The wide range
    // makes a match by chance very unlikely.
    int first = engine::Random::Range(0, 1 << 30);
    PlayerPrefs::DeleteAll();  // the same start again: a first run, not a stored game
    Run("", options);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), first);
}

// The window's input path, by pointer id: a touch whose release never comes locks no button
// (the next touch takes over without clicking it), and a cancel lets go as focus loss does.
TEST_F(HeadlessDriverTest, PointerInputByIdNeverStaysLocked) {
    HeadlessOptions options;
    options.prefs = {"isFirstRun=int:0"};
    Build(options);
    std::ostringstream sink;
    ASSERT_EQ(driver->Execute("wait 3", sink), "");
    auto* help = driver->scene().Find("Game/Canvas/Menu/SettingsStrip/Help");
    auto* settings = driver->scene().Find("Game/Canvas/Menu/SettingsStrip/Settings");
    ASSERT_TRUE(help && settings);
    std::vector<std::string> clicks;
    help->GetComponent<engine::ui::Button>()->onClick.AddListener([&] { clicks.push_back("Help"); });
    settings->GetComponent<engine::ui::Button>()->onClick.AddListener([&] { clicks.push_back("Settings"); });
    auto at = [](engine::GameObject* o) {
        auto c = engine::ui::RectTransform::WorldRectOf(o).center();
        return std::to_string(c.x) + " " + std::to_string(c.y);
    };
    const std::string lines[] = {
        "pointer down " + at(help) + " 7",
        "pointer cancel",
        "frames 1",  // focus lost mid-touch
        "pointer up " + at(help) + " 7",
        "frames 1",  // a late release
        "pointer down " + at(help) + " 5",
        "frames 1",  // a touch that never ends
        "pointer down " + at(settings) + " 6",
        "pointer up " + at(settings) + " 6",
        "frames 1",
    };
    for (const auto& line : lines) ASSERT_EQ(driver->Execute(line, sink), "") << line;
    EXPECT_EQ(clicks, std::vector<std::string>{"Settings"});
    EXPECT_FALSE(help->GetComponent<engine::ui::Button>()->pressed()) << "the stuck press was let go";

    for (const char* bad : {"pointer", "pointer down 1", "pointer push 1 2", "pointer up 1 2 -1", "pointer cancel 3",
                            "pointer down nan 2", "pointer up 1 2 99999999999"})
        EXPECT_NE(driver->Execute(bad, sink).find("usage: pointer"), std::string::npos) << bad;
}

// "dialog close" closes the open window as its own button would: a window shown later does
// not bring the closed one back with it.
TEST_F(HeadlessDriverTest, AClosedWindowStaysClosedWhenTheNextOneOpens) {
    HeadlessOptions options;
    options.prefs = {"isFirstRun=int:0"};
    ASSERT_EQ(Run("wait 2\ndialog hero\nwait 1\ndialog close\nwait 1\nstate\ndialog endgame Defeat!\nwait 1\n"
                  "state\nmessage newgame\nwait 1\nstate\n",
                  options),
              0)
        << err.str();
    auto states = States();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["dialog"]["open"], false);
    EXPECT_EQ(states[1]["dialog"]["panel"], "Messages");
    EXPECT_EQ(states[2]["dialog"]["open"], false) << states[2]["dialog"].dump();
}

// Under the night's message the board is dimmed: commands reach it as a finger would, so each
// one that would tap or drag under the message is refused, and only the message's own button
// confirms the day. A window opened over the board meanwhile is closed without the message.
TEST_F(HeadlessDriverTest, UnderTheNightsMessageOnlyItsOwnButtonConfirmsTheDay) {
    HeadlessOptions options;
    options.prefs = {"isFirstRun=int:0", "_startWood=int:40"};
    Build(options);
    std::ostringstream sink;
    for (const char* line : {"wait 3", "menu play", "wait 45"}) ASSERT_EQ(driver->Execute(line, sink), "") << line;
    auto night = driver->State();
    ASSERT_EQ(night["messages"]["buttons"], nlohmann::json::array({"close"})) << night["messages"];
    ASSERT_EQ(night["prefs"]["PendingNewDay"], 1);

    struct Refused {
        const char* command;
        const char* why;
    };
    const Refused refused[] = {
        {"menu play", "is covered by Game/Canvas/Dialogs/Backdrop"},
        {"menu hero", "is covered by Game/Canvas/Dialogs/Backdrop"},
        {"menu camp", "is covered by Game/Canvas/Dialogs/Backdrop"},
        {"press Game/Canvas/Menu/Controls/Play", "is covered by Game/Canvas/Dialogs/Backdrop"},
        {"dialog close", "answered by its own buttons"},
    };
    for (const auto& r : refused)
        EXPECT_THAT(driver->Execute(r.command, sink), ::testing::HasSubstr(r.why)) << r.command;
    ASSERT_EQ(driver->Execute("dialog hero", sink), "");
    driver->scene().StepFrames(30);
    ASSERT_EQ(driver->Execute("dialog close", sink), "");
    driver->scene().StepFrames(30);
    auto still = driver->State();
    EXPECT_EQ(still["gameState"], "TimeIsOff");
    EXPECT_EQ(still["messages"]["open"], true);
    EXPECT_EQ(still["dialog"]["panel"], "Messages");
    EXPECT_FALSE(driver->scene().Find("Game/Canvas/Dialogs/TobrinInfo")->activeSelf());
    EXPECT_EQ(still["prefs"]["PendingNewDay"], 1) << "the day is still to confirm";
    EXPECT_EQ(still["day"], night["day"]);

    ASSERT_EQ(driver->Execute("message close", sink), "");
    driver->scene().StepFrames(30);
    auto day = driver->State();
    EXPECT_EQ(day["prefs"]["PendingNewDay"], 0);
    EXPECT_EQ(day["dialog"]["open"], false);
    EXPECT_FALSE(day["animals"].empty()) << "the confirmed day's animals";
    EXPECT_EQ(driver->Execute("menu play", sink), "");
    EXPECT_EQ(driver->State()["gameState"], "TimeIsOn");
}

// A window's dim layer keeps the board out of reach by day too: a tap or a drag meant for what
// lies under it is refused until the window's own Close, and a finger reaches nothing off the
// screen.
TEST_F(HeadlessDriverTest, AWindowKeepsTheBoardOutOfReachUntilItIsClosed) {
    HeadlessOptions options;
    options.prefs = {"isFirstRun=int:0"};
    Build(options);
    std::ostringstream sink;
    for (const char* line : {"wait 3", "dialog help", "wait 0.5"}) ASSERT_EQ(driver->Execute(line, sink), "") << line;
    const char* underTheWindow[] = {"menu play", "menu settings", "press Game/Canvas/Menu/Controls/Play",
                                    "drag Game/Canvas/Menu/SettingsStrip/Settings -200 0"};
    for (const char* command : underTheWindow)
        EXPECT_THAT(driver->Execute(command, sink), ::testing::HasSubstr("is covered by Game/Canvas/Dialogs/"))
            << command;
    EXPECT_EQ(driver->State()["gameState"], "TimeIsOff");

    for (const char* line : {"press Game/Canvas/Dialogs/Help/Close", "wait 0.5", "menu play"})
        EXPECT_EQ(driver->Execute(line, sink), "") << line;
    EXPECT_EQ(driver->State()["gameState"], "TimeIsOn");
    EXPECT_EQ(driver->Execute("drag Game/Canvas/Menu/SettingsStrip/Settings -200 0", sink), "");

    // The strip dragged far out of the window: its buttons are out of a finger's reach.
    driver->scene().Find("Game/Canvas/Menu/SettingsStrip")->localPosition.x = 5000;
    EXPECT_THAT(driver->Execute("menu help", sink), ::testing::HasSubstr("is off the screen"));
}
