/*
 * Drives the menu buttons and the settings strip on a board and checks what the player would see.
 * Each test builds its own BoardFixture, so no state passes between them, and isFirstRun is set
 * before Load where the initial locks depend on it. The strip moves over several frames, so its
 * tests step the scene before reading where it ended; twelve frames are enough for a whole slide.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"

#include "../survival/support/BoardFixture.h"

namespace {

// The icon shows what the next press does, not the present state: icon_play while time is off. Run
// state, icon and clock have to change together.
TEST(GameMenu, PlayPauseSwapsIconAndAction) {
    BoardFixture f;
    f.Load();
    auto& play = *f.controls().btnPlay;
    EXPECT_EQ(play.btnImage->sprite, "icon_play");
    ASSERT_TRUE(play._btn->Press());
    EXPECT_EQ(f.gm->GetState(), GameState::TimeIsOn);
    EXPECT_EQ(play.btnImage->sprite, "icon_pause");
    EXPECT_FALSE(f.clock().IsStopped());
    ASSERT_TRUE(play._btn->Press());
    EXPECT_EQ(f.gm->GetState(), GameState::TimeIsOff);
    EXPECT_EQ(play.btnImage->sprite, "icon_play");
    EXPECT_TRUE(f.clock().IsStopped());
}

TEST(GameMenu, ButtonsAreLockedInTheTutorialUntilUnlocked) {
    struct Case {
        bool firstRun;
        bool usable;
    };
    for (auto [firstRun, usable] : {Case{false, true}, Case{true, false}}) {
        BoardFixture f;
        f.gm->isFirstRun = firstRun;
        f.Load();
        auto& c = f.controls();
        EXPECT_EQ(c.btnPlay->_btn->interactable, usable);
        EXPECT_EQ(c.btnCamp->_btn->interactable, usable);
        EXPECT_EQ(c.btnTobrin->_btn->interactable, usable);
        // A locked button refuses the press and returns false. In the normal case the press goes
        // through, and EnableAll must then leave the buttons usable.
        EXPECT_EQ(c.btnPlay->_btn->Press(), usable);
        f.menu().EnableAll();
        EXPECT_TRUE(c.btnCamp->_btn->interactable);
        EXPECT_TRUE(c.btnTobrin->_btn->interactable);
        EXPECT_TRUE(c.btnPlay->_btn->interactable);
    }
}

TEST(GameMenu, TutorialPlayPressLocksTheButtonAndStartsTheGame) {
    BoardFixture f;
    f.gm->isFirstRun = true;
    f.gm->SetOnPause();
    f.gm->tutorial->StartTutorial();
    auto& play = *f.controls().btnPlay;
    // Play is unlocked by hand, as no tree was tapped to do it. The press still leads to step 5,
    // and it locks the button while the icon changes to pause.
    play.SetActive();
    ASSERT_TRUE(play._btn->Press());
    EXPECT_EQ(f.gm->tutorial->CurrentStep(), 5);
    EXPECT_FALSE(play._btn->interactable);
    EXPECT_EQ(f.gm->GetState(), GameState::TimeIsOn);
    EXPECT_EQ(play.btnImage->sprite, "icon_pause");
}

TEST(SettingsStrip, SlidesAwayAtNightAndBackOnANewDay) {
    BoardFixture f;
    f.Load();
    auto& strip = *f.menu().settings;
    auto* o = strip.gameObject;
    float x = strip.StartPosition().x;
    strip.SlideHide();
    // The second call must not add another slide: the strip ends at x - 250, not x - 500.
    strip.SlideHide();
    f.scene.StepFrames(12);
    EXPECT_FLOAT_EQ(o->localPosition.x, x - 250);
    EXPECT_FALSE(o->activeSelf());
    strip.SlideShow();
    EXPECT_TRUE(o->activeSelf());
    f.scene.StepFrames(12);
    EXPECT_FLOAT_EQ(o->localPosition.x, x);

    f.events->OnNight.Invoke();
    f.scene.StepFrames(12);
    EXPECT_FALSE(o->activeSelf());
    f.events->OnNewDay.Invoke();
    f.scene.StepFrames(12);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FLOAT_EQ(o->localPosition.x, x);
}

// The night takes the strip away; a new game is a new morning and brings it back, outside the
// tutorial (which shows it first on the day after its night).
TEST(SettingsStrip, ComesBackOnANewGameOutsideTheTutorial) {
    for (bool firstRun : {false, true}) {
        SCOPED_TRACE(firstRun ? "tutorial" : "normal game");
        BoardFixture f;
        f.Load();
        auto& strip = *f.menu().settings;
        strip.SlideHide();
        f.scene.StepFrames(12);
        ASSERT_FALSE(strip.gameObject->activeSelf());
        // The flag changes after Load and the hide, so it is the new game event alone that meets
        // the tutorial.
        f.gm->isFirstRun = firstRun;
        f.events->OnStartNewGameEvent.Invoke();
        f.scene.StepFrames(12);
        EXPECT_EQ(strip.gameObject->activeSelf(), !firstRun);
        if (!firstRun) {
            EXPECT_FLOAT_EQ(strip.gameObject->localPosition.x, strip.StartPosition().x);
        }
    }
}

TEST(SettingsStrip, ShowDuringASlideAwayWins) {
    BoardFixture f;
    f.Load();
    auto& strip = *f.menu().settings;
    strip.SlideHide();
    // Two frames leave the slide unfinished. If its end still took effect after SlideShow, the
    // strip would finish inactive or away from its start position.
    f.scene.StepFrames(2);
    strip.SlideShow();
    f.scene.StepFrames(12);
    EXPECT_TRUE(strip.gameObject->activeSelf());
    EXPECT_FLOAT_EQ(strip.gameObject->localPosition.x, strip.StartPosition().x);
}

TEST(SettingsStrip, HiddenFromTheStartInTheTutorial) {
    BoardFixture f;
    f.gm->isFirstRun = true;
    f.Load();
    f.scene.StepFrames(12);
    EXPECT_FALSE(f.menu().settings->gameObject->activeSelf());
}

TEST(SettingsStrip, DragMovesItVerticallyOnlyWithALag) {
    BoardFixture f;
    f.Load();
    auto& strip = *f.menu().settings;
    auto* rect = strip.GetComponent<engine::ui::RectTransform>();
    auto start = rect->CanvasPosition();
    engine::ui::PointerEventData drag;
    // The pointer goes left as well, to show that x is ignored. One event is enough, as the strip
    // keeps moving over the next frames: from a start height of 400 it is between 300 and 400
    // after three frames and at 300 after the rest.
    drag.position = {start.x - 300, start.y - 100};
    strip.OnDrag(drag);
    f.scene.StepFrames(3);
    float mid = rect->CanvasPosition().y;
    EXPECT_LT(mid, start.y);
    EXPECT_GT(mid, start.y - 100);
    f.scene.StepFrames(12);
    EXPECT_FLOAT_EQ(rect->CanvasPosition().y, start.y - 100);
    EXPECT_FLOAT_EQ(rect->CanvasPosition().x, start.x);
}

// However far past an edge the finger goes (a pointer held outside the window goes on
// reporting), the whole strip stops at the canvas edge, where it can be grabbed again.
TEST(SettingsStrip, DragStopsAtTheCanvasEdges) {
    BoardFixture f;
    f.Load();
    auto& strip = *f.menu().settings;
    auto* rect = strip.GetComponent<engine::ui::RectTransform>();
    const engine::ui::Rect canvas = rect->ParentRect();
    const float x = rect->CanvasPosition().x;
    struct Case {
        const char* name;
        float y;
        bool top;
    };
    for (auto [name, y, top] : {Case{"just past the top", canvas.yMax() + 40, true}, Case{"far above", 1e9f, true},
                                Case{"just past the bottom", canvas.y - 40, false}, Case{"far below", -1e9f, false}}) {
        SCOPED_TRACE(name);
        engine::ui::PointerEventData drag;
        drag.position = {x, y};
        strip.OnDrag(drag);
        f.scene.StepFrames(12);
        const engine::ui::Rect at = rect->WorldRect();
        // y is the lower edge of a Rect and yMax the upper, so the edge compared is the one the
        // pointer went past. The strip is reused, so the first bottom case travels down from the
        // top edge.
        EXPECT_FLOAT_EQ(top ? at.yMax() : at.y, top ? canvas.yMax() : canvas.y);
        EXPECT_FLOAT_EQ(rect->CanvasPosition().x, x);
    }
    // Inside the canvas the strip follows the finger as before.
    engine::ui::PointerEventData drag;
    // Coming from the bottom edge, this drag shows that a stop at an edge does not hold the strip
    // there.
    drag.position = {x, canvas.center().y};
    strip.OnDrag(drag);
    f.scene.StepFrames(12);
    EXPECT_FLOAT_EQ(rect->CanvasPosition().y, canvas.center().y);
}

}  // namespace
