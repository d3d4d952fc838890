/*
 * Runs the whole game headless and checks what the settings dialog hands to the operating system
 * when its link buttons are pressed. The fixture puts a recording launcher into the process-wide
 * UrlOpener, so a press ends as an argv in `launched` instead of a started program. Commands go
 * through the driver as text lines, and an empty answer from Run means success. The dialog has to
 * be opened and given time with "wait 1" before its buttons are pressed.
 */
#include <fstream>
#include <sstream>

#include "engine/services/UrlOpener.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/HeadlessGameTest.h"
#include "support/StandInServices.h"
#include "support/TempDataFolder.h"

namespace {
class SettingsLinksTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        ResetStandInServices();
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            // Returning true reports a successful start to the opener.
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        HeadlessGameTest::TearDown();
        // The launcher captures this fixture by pointer, so it must be taken out before the
        // fixture is destroyed.
        engine::UrlOpener::SetLauncher(nullptr);
        ResetStandInServices();
    }
    std::string Run(const std::string& line) {
        std::ostringstream out;
        return driver->Execute(line, out);
    }
    TempDataFolder data;
    std::vector<std::vector<std::string>> launched;
};
}  // namespace

// The four buttons at the foot of the settings dialog open the shipped links; three of the
// clicks are recorded by the event analytics service.
TEST_F(SettingsLinksTest, FootButtonsOpenTheShippedLinks) {
    HeadlessOptions options;
    options.prefs = {"isFirstRun=int:0"};
    Build(options);
    ASSERT_EQ(Run("dialog settings"), "");
    ASSERT_EQ(Run("wait 1"), "");
    const std::string panel = "Game/Canvas/Dialogs/Settings/Links/";
    struct Case {
        const char* button;
        const char* url;
    };
    const Case cases[] = {
        {"Privacy", "https://example.org/fenwatch/privacy"},
        {"Review", "https://example.org/fenwatch/review"},
        {"OtherGames", "https://example.org/fenwatch/more-games"},
        {"Social", "https://example.org/fenwatch/community"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Cleared per button, so that the comparison below also catches a press that opens two
        // links.
        launched.clear();
        ASSERT_EQ(Run("press " + panel + c.button), "");
        EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
    }
    // Review is the button without an analytics event; its trace is this stored flag.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isReview", 0), 1);
    std::vector<std::string> clicks;
    std::ifstream in(data.path() / "analytics-events.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        // The file holds one JSON object per line, and entries for other calls are passed over.
        if (j["call"] == "logEvent") clicks.push_back(j["event"]);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"privacyClick", "otherGamesClick", "facebookClick"}));
}

// A headless run without an opener of the test's own writes the link to the log and starts no
// browser; the opener is given back when the run ends.
TEST_F(SettingsLinksTest, HeadlessRunsOpenNoBrowser) {
    // SetUp installed the recorder; it has to go before Build, so that the run finds no launcher
    // and supplies its own.
    engine::UrlOpener::SetLauncher(nullptr);
    HeadlessOptions options;
    options.prefs = {"isFirstRun=int:0"};
    Build(options);
    ASSERT_EQ(Run("dialog settings"), "");
    ASSERT_EQ(Run("wait 1"), "");
    // Drops what startup logged, so that the entries checked below come from the press.
    engine::Debug::ClearEntries();
    ASSERT_EQ(Run("press Game/Canvas/Dialogs/Settings/Links/Privacy"), "");
    EXPECT_TRUE(engine::Debug::Contains("Headless run: not opening https://example.org/fenwatch/privacy"));
    EXPECT_FALSE(engine::Debug::Contains("Cannot start xdg-open"));
    EXPECT_TRUE(launched.empty());
    driver.reset();
    EXPECT_FALSE(engine::UrlOpener::HasLauncher());
}
