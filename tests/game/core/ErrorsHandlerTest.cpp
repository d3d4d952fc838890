/*
 * Sends error reports to the handler of a started game and checks what is stored in the
 * preferences and which objects become active. A report is written to the preferences whatever its
 * level, while an Error also activates the panel and the dialog container and sets inProcess. That
 * flag holds back further openings until ReturnDialogResult clears it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ErrorKey.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/StartupFixture.h"
#include "game/ui/DialogControl.h"

using engine::LogType;
using engine::PlayerPrefs;

namespace {
// Starts the game for each test and keeps plain pointers to objects which the game manager
// reaches.
class ErrorsHandlerTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // The flag is stored before Start so that the startup can read it. The links below are
        // taken after Start, once the manager is in place.
        PlayerPrefs::SetInt("isFirstRun", 0);
        Start();
        sink = gm().errors.get();
        panel = sink->gameObject;
        container = gm().dialogControl->gameObject;
        // The container begins hidden, so finding it active later means that a report opened it.
        container->SetActive(false);
    }
    ErrorsHandlerManager* sink = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* container = nullptr;
};
}  // namespace

// Every level is recorded; only Error opens the panel (and the dialog container).
TEST_F(ErrorsHandlerTest, EveryReportIsRecordedAndOnlyErrorOpensThePanel) {
    // Error stands last because it leaves the panel open and inProcess set, which would spoil the
    // checks of a level after it.
    const std::pair<LogType, bool> levels[] = {
        {LogType::Assert, false},    {LogType::Warning, false}, {LogType::Log, false},
        {LogType::Exception, false}, {LogType::Error, true},
    };
    ASSERT_FALSE(panel->activeSelf());
    for (auto [level, opens] : levels) {
        // Both keys are removed first, so a value found afterwards must come from this report and
        // not from the level before.
        PlayerPrefs::DeleteKey(ErrorKey::_Errors_LastError);
        PlayerPrefs::DeleteKey(ErrorKey::_Errors_LastDate);
        std::string trace = std::string("trace of ") + engine::LogTypeName(level);
        sink->HandleException("[Test]", trace, level);
        EXPECT_EQ(PlayerPrefs::GetString(ErrorKey::_Errors_LastError), trace);
        EXPECT_FALSE(PlayerPrefs::GetString(ErrorKey::_Errors_LastDate).empty());
        EXPECT_EQ(panel->activeSelf(), opens) << engine::LogTypeName(level);
        EXPECT_EQ(container->activeSelf(), opens) << engine::LogTypeName(level);
        EXPECT_EQ(sink->inProcess, opens);
    }
}

// While the panel is open a second Error is recorded but opens nothing; after the answer the
// next Error opens it again, and the answer always lets time run.
TEST_F(ErrorsHandlerTest, PanelOpensOnceUntilAnswered) {
    sink->HandleException("[Test]", "first", LogType::Error);
    ASSERT_TRUE(panel->activeSelf());
    // Hidden by hand while the panel stays open, so a second opening would show up here.
    container->SetActive(false);
    sink->HandleException("[Test]", "second", LogType::Error);
    EXPECT_EQ(PlayerPrefs::GetString(ErrorKey::_Errors_LastError), "second");
    EXPECT_FALSE(container->activeSelf());

    for (bool answer : {false, true}) {
        // Time is stopped first, so the check for 1 proves that the answer itself restarts it.
        engine::Time::SetTimeScale(0);
        sink->ReturnDialogResult(answer);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(sink->inProcess);
        EXPECT_TRUE(panel->activeSelf()) << "the answer closes nothing";
        // The answer leaves both objects active, so they are hidden by hand to make the next
        // opening visible. That opening also sets up the unanswered panel for the second pass.
        panel->SetActive(false);
        container->SetActive(false);
        sink->HandleException("[Test]", "again", LogType::Error);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_TRUE(container->activeSelf());
    }
}

TEST_F(ErrorsHandlerTest, InitializeLinksAndRaisesTheLoaderIncrement) {
    int increments = 0;
    loader().incrementSliderEvent.AddListener([&increments] { ++increments; });
    // Set beforehand so that the check below can see Initialize clear it.
    sink->inProcess = true;
    sink->Initialize();
    EXPECT_EQ(sink->gm.get(), &gm());
    EXPECT_FALSE(sink->inProcess);
    EXPECT_EQ(increments, 1);
}
