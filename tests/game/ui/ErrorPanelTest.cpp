/*
 * Drives the error panel of a fully built headless game from the error sink to the screen. A test
 * hands an entry to the errors manager, steps frames and reads the result from the "dialog" part
 * of the state report, so it checks what the game reports and not just the panel object. An entry
 * of type Error must open the panel and the Ok press must answer it; a Warning must leave
 * everything closed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/GameManager.h"
#include "game/driver/HeadlessDriver.h"
#include "game/driver/StateReport.h"
#include "game/ui/DialogControl.h"

namespace {

class ErrorPanelTest : public ::testing::Test {
protected:
    // The preference store is opened before the game is built and closed after it is destroyed, so
    // the game has a store for its whole life.
    void SetUp() override {
        engine::PlayerPrefs::Open(":memory:");
        engine::Debug::SetConsole(false);
        driver = std::make_unique<HeadlessDriver>();
        driver->scene().StepFrames(2);
    }
    void TearDown() override {
        driver.reset();
        engine::PlayerPrefs::Close();
        engine::Debug::SetConsole(true);
    }
    GameManager& gm() { return *driver->gm(); }
    // Gives nullptr when the path or the component is missing, so a test asserts on it before
    // pressing.
    engine::ui::Button* Ok() {
        auto* obj = driver->scene().Find("Game/Canvas/Dialogs/Error/Ok");
        return obj ? obj->GetComponent<engine::ui::Button>() : nullptr;
    }
    nlohmann::ordered_json Dialog() { return StateReport::Collect()["dialog"]; }

    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(ErrorPanelTest, AnErrorOpensThePanelAndOkAnswersTheSinkAndClosesIt) {
    gm().errors->HandleException("[Test]", "trace", engine::LogType::Error);
    driver->scene().StepFrames(30);
    auto state = Dialog();
    EXPECT_EQ(state["open"], true);
    EXPECT_EQ(state["panel"], "Error");
    EXPECT_EQ(state["texts"][0], "Oops!");
    ASSERT_NE(Ok(), nullptr);

    engine::Time::SetTimeScale(0);  // the answer sets the time running again
    ASSERT_TRUE(Ok()->Press());
    // No frame runs between the press and these three checks: the press itself has to clear
    // inProcess, restart time and hide the panel. The dialog around it gets 30 more frames before
    // it must report itself closed.
    EXPECT_FALSE(gm().errors->inProcess);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(gm().errors->gameObject->activeSelf());
    driver->scene().StepFrames(30);
    EXPECT_EQ(Dialog()["open"], false);

    // Answered: the next Error opens the panel again.
    gm().errors->HandleException("[Test]", "again", engine::LogType::Error);
    driver->scene().StepFrames(30);
    EXPECT_EQ(Dialog()["panel"], "Error");
}

TEST_F(ErrorPanelTest, WarningsLeaveThePanelClosed) {
    gm().errors->HandleException("[Test]", "trace", engine::LogType::Warning);
    driver->scene().StepFrames(30);
    EXPECT_EQ(Dialog()["open"], false);
    EXPECT_FALSE(gm().errors->gameObject->activeSelf());
}

}  // namespace
