// The night's result against the other windows a player can have open: whatever is open when it
// comes, or opens over it, closing that window never closes the result, and the day is
// confirmed only through the result's own button.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/GameManager.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/TobrinControl.h"
#include "game/ui/DialogControl.h"
#include "support/HeadlessGameTest.h"

namespace {

class NightMessageTest : public HeadlessGameTest {
protected:
    void Start(std::vector<std::string> prefs) {
        driver.reset();
        engine::PlayerPrefs::DeleteAll();
        prefs.push_back("isFirstRun=int:0");
        HeadlessOptions options;
        options.seed = 5;
        options.prefs = prefs;
        Build(options);
        driver->scene().StepFrames(2);
    }
    GameManager& gm() { return *driver->gm(); }
    DialogControl& dialogs() { return *gm().dialogControl; }
    MessageControl& messages() { return *dialogs().messages; }
    // What a finger at the button would touch instead of it; nullptr when it reaches the button.
    engine::GameObject* Covering(engine::ui::Button& b) {
        return engine::ui::EventSystem::Of(driver->scene()).CoveringObject(b.gameObject);
    }
    bool ContainerShown() { return dialogs().gameObject->activeSelf() && dialogs().Alpha() == 1.0f; }
    engine::ui::Button& ButtonAt(const std::string& path) {
        auto* obj = driver->scene().Find("Game/Canvas/Dialogs/" + path);
        EXPECT_NE(obj, nullptr) << path;
        auto* b = obj ? obj->GetComponent<engine::ui::Button>() : nullptr;
        EXPECT_NE(b, nullptr) << path;
        return *b;
    }
    // 19:00, then the hour strikes 20:00 and the night runs to its result.
    void RunNight() {
        ClockControl& clock = *gm().mainBoard->clock;
        clock.SetHours(19);
        clock.AddMinute();
        clock.AddMinute();
        ASSERT_TRUE(RunUntil([&] { return messages().IsOpen(); }, 10)) << "no result of the night";
        Run(1);  // the fade-in ends
    }
};

struct OtherWindow {
    const char* name;
    std::function<void(GameManager&)> open;
    const char* closeButton;
};

const std::vector<OtherWindow>& BoardWindows() {
    static const std::vector<OtherWindow> windows = {
        {"settings", [](GameManager& g) { g.dialogControl->ShowSettings(); }, "Settings/Close"},
        {"camp", [](GameManager& g) { g.dialogControl->ShowCampInfo(); }, "CampInfo/Close"},
        {"hero", [](GameManager& g) { g.dialogControl->ShowTobrinInfoPanel(); }, "TobrinInfo/Accept"},
        {"help", [](GameManager& g) { g.dialogControl->ShowHelp(); }, "Help/Close"},
    };
    return windows;
}

// A window open at nightfall stays under the new-day message, dimmed and out of a finger's
// reach. Closed anyway (by the driver, ahead of the message) it leaves the message; answered
// first, the message leaves the window open on top. Only the message starts the day: the
// animals' day, the skill point and the day's save.
TEST_F(NightMessageTest, WindowOpenAtNightfallNeverTakesTheNewDayMessageAway) {
    for (const auto& w : BoardWindows()) {
        for (bool windowFirst : {true, false}) {
            SCOPED_TRACE(std::string(w.name) + (windowFirst ? ", its close first" : ", the message first"));
            Start({"_startWood=int:40", "_startMeal=int:100"});
            w.open(gm());
            Run(1);
            RunNight();
            ASSERT_EQ(gm().mainBoard->GetCurrentDay(), 1);
            int points = gm().mainBoard->tobrin->GetFreeSkillPoints();
            engine::ui::Button& other = ButtonAt(w.closeButton);
            EXPECT_NE(Covering(other), nullptr) << "the window under the message takes no tap";
            EXPECT_EQ(Covering(*messages().btnClose), nullptr);

            if (windowFirst) {
                ASSERT_TRUE(other.Press());
                Run(1);
                EXPECT_TRUE(messages().IsOpen());
                EXPECT_TRUE(ContainerShown());
                EXPECT_EQ(gm().GetState(), GameState::TimeIsOff);
                EXPECT_EQ(MainBoardControl::PendingNewDay(), 1) << "the day is not confirmed by another window";
                EXPECT_EQ(gm().mainBoard->tobrin->GetFreeSkillPoints(), points);
                ASSERT_TRUE(messages().btnClose->Press());
                Run(1);
            } else {
                ASSERT_TRUE(messages().btnClose->Press());
                Run(1);
                EXPECT_FALSE(messages().IsOpen());
                EXPECT_TRUE(ContainerShown()) << "the window is still open";
                EXPECT_EQ(Covering(other), nullptr) << "and on top again";
                ASSERT_TRUE(other.Press());
                Run(1);
            }
            EXPECT_FALSE(messages().IsOpen());
            EXPECT_FALSE(dialogs().gameObject->activeSelf()) << "nothing left open";
            EXPECT_EQ(MainBoardControl::PendingNewDay(), 0);
            EXPECT_EQ(gm().mainBoard->tobrin->GetFreeSkillPoints(), points + 1);
        }
    }
}

// The loss and the victory are end-of-game messages: a window that was open under them closes
// alone, and the message's buttons still answer.
TEST_F(NightMessageTest, EndOfGameMessagesOutliveTheWindowUnderThem) {
    struct Case {
        const char* name;
        std::vector<std::string> prefs;
        std::string text;
    };
    for (const auto& c : std::vector<Case>{
             {"lost night", {"_startWood=int:1"}, MainBoardControl::LostNightMessage},
             {"victory",
              {"_startWood=int:40", "_startMeal=int:100", "_winDaysCount=int:1"},
              MainBoardControl::VictoryMessage},
         }) {
        SCOPED_TRACE(c.name);
        Start(c.prefs);
        gm().dialogControl->ShowHelp();
        Run(1);
        RunNight();
        ASSERT_EQ(messages().message->text, c.text);
        ASSERT_TRUE(ButtonAt("Help/Close").Press());
        Run(1);
        EXPECT_TRUE(messages().IsOpen());
        EXPECT_TRUE(ContainerShown());
        EXPECT_EQ(gm().GetState(), GameState::TimeIsOff);

        ASSERT_TRUE(messages().btnNewGame->Press());
        Run(1);
        EXPECT_FALSE(dialogs().gameObject->activeSelf());
        EXPECT_EQ(gm().mainBoard->GetCurrentDay(), 0);
    }
}

// An error that comes over the open message is drawn on top; its OK answers it and leaves the
// message, which takes taps again.
TEST_F(NightMessageTest, ErrorOverTheMessageClosesAlone) {
    Start({"_startWood=int:40", "_startMeal=int:100"});
    RunNight();
    gm().errors->HandleException("[Test]", "trace", engine::LogType::Error);
    Run(1);
    ASSERT_TRUE(gm().errors->gameObject->activeInHierarchy());
    engine::ui::Button& ok = ButtonAt("Error/Ok");
    EXPECT_EQ(Covering(ok), nullptr);
    EXPECT_NE(Covering(*messages().btnClose), nullptr);
    ASSERT_TRUE(ok.Press());
    Run(1);
    EXPECT_FALSE(gm().errors->gameObject->activeSelf());
    EXPECT_TRUE(messages().IsOpen());
    EXPECT_TRUE(ContainerShown());
    EXPECT_EQ(Covering(*messages().btnClose), nullptr);
    EXPECT_EQ(MainBoardControl::PendingNewDay(), 1);
}

// The message is drawn above the window that was open when it came, and the driver's report
// names the window on top.
TEST_F(NightMessageTest, MessageIsDrawnAboveTheOpenWindow) {
    Start({"_startWood=int:40", "_startMeal=int:100"});
    auto* help = driver->scene().Find("Game/Canvas/Dialogs/Help");
    ASSERT_NE(help, nullptr);
    help->SetAsLastSibling();  // built after the messages, as any later panel would be
    gm().dialogControl->ShowHelp();
    Run(1);
    RunNight();
    const auto& children = dialogs().PanelParent()->children();
    EXPECT_EQ(children.back().get(), messages().gameObject);
    EXPECT_EQ(driver->State()["dialog"]["panel"], "Messages");
}

}  // namespace
