/*
 * Checks that the loading screen mirrors the loader's label and progress and takes itself away
 * once loading is complete. The first test watches the state that building the game leaves behind;
 * the second sets the loader back by hand and expects the screen to stay.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameLoader.h"
#include "game/core/GameManager.h"
#include "game/driver/HeadlessDriver.h"
#include "game/ui/LoadingScreenView.h"

namespace {

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Open(":memory:");
        engine::Debug::SetConsole(false);
        driver = std::make_unique<HeadlessDriver>();
        // SetUp steps no frame after the build, so the first test times the fade from here: still
        // shown after 1.5 s, gone after 3 s.
        view = driver->scene().Find("Game/Canvas/Loading")->GetComponent<LoadingScreenView>();
    }
    void TearDown() override {
        driver.reset();
        engine::PlayerPrefs::Close();
        engine::Debug::SetConsole(true);
    }
    std::unique_ptr<HeadlessDriver> driver;
    LoadingScreenView* view = nullptr;
};

TEST_F(LoadingScreenTest, ShowsTheChainsLastLabelThenFadesOnceFull) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->label->text, "GRW...");
    EXPECT_FLOAT_EQ(view->slider->value(), 40);
    driver->scene().AdvanceSeconds(1.5f);
    EXPECT_TRUE(view->gameObject->activeSelf());
    driver->scene().AdvanceSeconds(1.5f);
    EXPECT_FALSE(view->gameObject->activeSelf());
}

TEST_F(LoadingScreenTest, FollowsLaterStepsAndStaysWhileNotFull) {
    auto& loader = *driver->gm()->loader;
    // The step is added to the stored value: 10 + 5 puts the slider at 15. That is short of the 40
    // at which the other test sees the screen go, so it must still stand after 5 s.
    loader.sliderValue = 10;
    loader.SetSliderPosition(5, "Online...");
    EXPECT_EQ(view->label->text, "Online...");
    EXPECT_FLOAT_EQ(view->slider->value(), 15);
    driver->scene().AdvanceSeconds(5);
    EXPECT_TRUE(view->gameObject->activeSelf());
}

}  // namespace
