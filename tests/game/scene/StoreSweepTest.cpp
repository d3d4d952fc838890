// The saved store, damaged one byte at a time: a day-2 store played by the game gets each byte
// of the sweep turned over in turn, and the game starts on it the way the app does. No start may
// be silently wrong (values other than the saved game's without a report in the log and the
// error panel), unplayable (no map, or Play that does not run the day), or lose the confirmed day
// while its day files are whole.
//
// FENWATCH_SWEEP_STRIDE sets the step between the bytes turned over after the file header, whose
// bytes are all turned (every 13th by default; the long run takes 1: every byte of every page).
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/SaveFolder.h"
#include "game/driver/HeadlessDriver.h"
#include "support/StoreDamage.h"
#include "support/game/AppStart.h"
#include "support/player/SensiblePlayer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::size_t Stride() {
    const char* v = std::getenv("FENWATCH_SWEEP_STRIDE");
    const long n = v ? std::atol(v) : 0;
    if (n > 0) return static_cast<std::size_t>(n);
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
    return 409;  // the sanitized debug build starts the game many times slower
#else
    return 13;
#endif
}

class StoreSweepTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "fenwatch-sweep-XXXXXX").string();
        root = mkdtemp(tmpl.data());
        engine::Debug::SetConsole(false);
    }
    void TearDown() override {
        driver.reset();
        engine::PlayerPrefs::Close();
        engine::AppPaths::Reset();
        engine::Debug::SetConsole(true);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    HeadlessDriver& Start(const std::string& data, std::vector<std::string> prefs = {}) {
        driver.reset();
        engine::PlayerPrefs::Close();
        driver = StartLikeTheApp(data, 5, std::move(prefs));
        return *driver;
    }
    void Stop() {
        driver.reset();
        engine::PlayerPrefs::Close();
    }
    std::string Do(const std::string& line) {
        std::ostringstream out;
        return driver->Execute(line, out);
    }
    // What a start shows of the saved game: the day's values and every stored value but the
    // error record the report itself writes.
    static json Saved(const nlohmann::ordered_json& s) {
        json prefs = s["prefs"];
        for (const char* key : {"_Errors_LastError", "_Errors_LastDate"}) prefs.erase(key);
        return {{"day", SensiblePlayer::DayValues(s)}, {"isFirstRun", s["isFirstRun"]}, {"prefs", prefs}};
    }
    // The start on `data` as a player makes it: the loading screen goes, an open error panel is
    // answered, Play is pressed and the day runs. Returns what went wrong ("" when nothing did)
    // and the state the start showed.
    std::string Play(const std::string& data, nlohmann::ordered_json& shown) {
        engine::Debug::ClearEntries();
        Start(data);
        Do("wait 1");
        shown = driver->State();
        const bool panel = shown["errors"]["open"] == true;
        if (panel && !Do("press Game/Canvas/Dialogs/Error/Ok").empty()) return "the error panel cannot be answered";
        Do("wait 2");
        if (shown["map"]["cells"].empty()) return "no map";
        if (auto why = Do("menu play"); !why.empty()) return "Play: " + why;
        Do("wait 2");
        auto later = driver->State();
        if (later["gameState"] != "TimeIsOn" || later["clock"]["hours"] == shown["clock"]["hours"])
            return "the day does not run";
        if (panel && !engine::Debug::Contains(engine::LogType::Error, "")) return "a panel without a line in the log";
        return "";
    }
    fs::path root;
    std::unique_ptr<HeadlessDriver> driver;
};

}  // namespace

TEST_F(StoreSweepTest, NoChangedByteOfASavedStoreGivesASilentWrongOrUnplayableStart) {
    // Two nights played and confirmed.
    const fs::path saved = root / "saved";
    fs::create_directories(saved);
    Start(saved.string(), {"isFirstRun=int:0", "_startWood=int:80", "_startMeal=int:80"});
    for (int night = 0; night < 2; ++night) {
        ASSERT_EQ(Do("menu play"), "");
        Do("wait 120");
        ASSERT_EQ(Do("message close"), "");
        Do("wait 1");
    }
    ASSERT_EQ(driver->State()["day"], 2);
    Stop();
    const std::string store = (saved / "prefs.sqlite3").string();
    ASSERT_FALSE(fs::exists(store + "-wal")) << "the store is whole in its file";
    const std::size_t size = fs::file_size(store);

    const fs::path run = root / "run";
    auto fresh = [&] {
        fs::remove_all(run);
        fs::copy(saved, run, fs::copy_options::recursive);
    };
    fresh();
    nlohmann::ordered_json shown;
    ASSERT_EQ(Play(run.string(), shown), "");
    const json expected = Saved(shown);
    ASSERT_EQ(expected["day"]["day"], 2);
    EXPECT_EQ(shown["errors"]["open"], false);

    std::vector<std::string> faults;
    const std::size_t stride = Stride();
    std::size_t tried = 0;
    for (std::size_t at = 0; at < size; at += at < 100 ? 1 : stride) {
        fresh();
        ASSERT_TRUE(FlipByte((run / "prefs.sqlite3").string(), at));
        ++tried;
        std::string why;
        try {
            why = Play(run.string(), shown);
        } catch (const std::exception& e) {
            why = std::string("the start threw: ") + e.what();
            faults.push_back("byte " + std::to_string(at) + ": " + why);
            Stop();
            continue;
        }
        const bool reported =
            shown["errors"]["open"] == true && engine::Debug::Contains(engine::LogType::Error, "Preferences");
        if (why.empty() && shown["day"] != 2) why = "the confirmed day 2 is lost (day " + shown["day"].dump() + ")";
        if (why.empty() && Saved(shown) != expected && !reported)
            why = "a silently wrong start: " + Saved(shown)["day"].dump();
        if (!why.empty()) faults.push_back("byte " + std::to_string(at) + ": " + why);
        Stop();
    }
    EXPECT_GT(tried, 100u);
    std::string shownFaults;
    for (std::size_t i = 0; i < faults.size() && i < 20; ++i) shownFaults += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << tried << " damaged starts went wrong:" << shownFaults;
}
