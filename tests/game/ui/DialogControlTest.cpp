/*
 * Drives DialogControl, a container for several windows that fades in and out through a
 * CanvasGroup, frame by frame. Showing a window activates the container and starts a fade-in from
 * 0; hiding starts a fade-out that ends by deactivating it. The fixture builds an inactive
 * container with a black-out layer, a message window and a rewarded window, then calls
 * Initialize(). The tests step frames and check alpha, the fade flags and what is active.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/scene/Links.h"
#include "game/survival/MessageControl.h"
#include "game/ui/DialogControl.h"
#include "game/ui/RewardedDialogPanel.h"

namespace {

// Counts its initialisations instead of wiring buttons.
class CountingPanel : public RewardedDialogPanel {
public:
    int initialized = 0;
    void Initialize() override { ++initialized; }
};

// A container at fadeSpeed 2 stepped in frames of 1/8 s: a quarter of alpha per frame, exact
// in binary, so a fade takes four frames.
class DialogControlTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f;

    // The windows and the container are made inactive before EndLoad(), so loading the scene opens
    // nothing. Initialize() comes last because it also initialises the rewarded panel linked
    // above.
    void SetUp() override {
        scene.BeginLoad();
        auto* obj = scene.CreateObject("Dialogs");
        group = obj->AddComponent<engine::ui::CanvasGroup>();
        dc = obj->AddComponent<DialogControl>();
        LinkDialogs(*dc);
        dc->canvas = group;
        dc->fadeSpeed = 2;
        auto* black = scene.CreateObject("BlackOut", obj);
        black->SetActive(false);
        dc->blackOutPanel = black;
        auto* msgObj = scene.CreateObject("Messages", obj);
        msgObj->SetActive(false);
        messages = msgObj->AddComponent<MessageControl>();
        messages->message = scene.CreateObject("Text", msgObj)->AddComponent<engine::ui::Text>();
        messages->btnClose = scene.CreateObject("Close", msgObj)->AddComponent<engine::ui::Button>();
        messages->btnNewGame = scene.CreateObject("NewGame", msgObj)->AddComponent<engine::ui::Button>();
        messages->btnLoad = scene.CreateObject("Load", msgObj)->AddComponent<engine::ui::Button>();
        dc->messages = messages;
        auto* rewObj = scene.CreateObject("Rewarded", obj);
        rewObj->SetActive(false);
        rewarded = rewObj->AddComponent<CountingPanel>();
        LinkRewarded(*rewarded);
        dc->rewardedMessage = rewarded;
        obj->SetActive(false);
        scene.EndLoad();
        dc->Initialize();
    }
    void Frames(int n) { scene.StepFrames(n, kFrame); }
    bool Active() const { return dc->gameObject->activeSelf(); }

    engine::Scene scene;
    engine::ui::CanvasGroup* group = nullptr;
    DialogControl* dc = nullptr;
    MessageControl* messages = nullptr;
    CountingPanel* rewarded = nullptr;
};

TEST_F(DialogControlTest, ShowFadesInOverOneOverFadeSpeedAndStays) {
    dc->ShowError("ignored");
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_TRUE(dc->InFadeIn());
    // Each frame adds 2 * 0.125 = 0.25, so three frames give 0.75 and the fourth completes the
    // fade.
    Frames(3);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    EXPECT_TRUE(dc->InFadeIn());
    Frames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_FALSE(dc->InFadeIn());
    Frames(20);
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(DialogControlTest, HideRightAfterShowJumpsToOneAndFadesOutToInactive) {
    dc->ShowError("");
    dc->Hide();
    // Hide() jumps from 0 to full alpha, so the fade-out takes its full four frames: 0.75, 0.5,
    // 0.25, 0.
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(dc->InFadeIn());  // cleared by the next frame's fade-in step
    EXPECT_TRUE(dc->InFadeOut());
    Frames(1);
    EXPECT_FALSE(dc->InFadeIn());
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    Frames(2);
    EXPECT_TRUE(Active());
    Frames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FALSE(dc->InFadeOut());
    EXPECT_FALSE(Active());
}

TEST_F(DialogControlTest, ShowDuringFadeOutEndsItAndTheNewWindowStays) {
    dc->ShowError("");
    Frames(4);
    dc->Hide();
    Frames(2);
    ASSERT_FLOAT_EQ(group->alpha(), 0.5f);
    // A new window restarts the fade-in from 0, not from the 0.5 that the fade-out had reached.
    dc->ShowNewDay(3, " Keep the fire going.");
    EXPECT_FALSE(dc->InFadeOut());
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // Twelve frames are well past both fades; a fade-out still running would have deactivated the
    // container by now.
    Frames(12);
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(messages->gameObject->activeSelf());
    // The second argument is appended as it is, which is why it begins with a space.
    EXPECT_EQ(messages->message->text, "3 nights \n left. Keep the fire going.");
}

// Two windows open: closing either keeps the container for the other, whichever closes first;
// the last close fades the container out.
TEST_F(DialogControlTest, ClosingOneWindowKeepsTheContainerForTheOther) {
    for (bool messagesFirst : {true, false}) {
        // Activated directly and not through a show call; AnyPanelOpen() must count it all the
        // same once the message window is closed.
        rewarded->gameObject->SetActive(true);
        dc->ShowNewDay(2, "");
        Frames(4);
        // The cast gives both branches the common base type, which the conditional operator needs
        // to yield a reference.
        GameComponent& first = messagesFirst ? static_cast<GameComponent&>(*messages) : *rewarded;
        GameComponent& second = messagesFirst ? static_cast<GameComponent&>(*rewarded) : *messages;
        dc->ClosePanel(first);
        EXPECT_FALSE(first.gameObject->activeSelf()) << messagesFirst;
        EXPECT_TRUE(dc->AnyPanelOpen());
        EXPECT_FALSE(dc->InFadeOut());
        Frames(8);
        EXPECT_TRUE(Active());
        EXPECT_FLOAT_EQ(group->alpha(), 1);
        dc->ClosePanel(second);
        EXPECT_FALSE(dc->AnyPanelOpen());
        Frames(4);
        EXPECT_FALSE(Active()) << messagesFirst;
    }
}

TEST_F(DialogControlTest, FadeFollowsTimeScale) {
    dc->ShowError("");
    // Scaled time stands still at 0, so ten frames add no alpha while the fade stays pending.
    engine::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_TRUE(dc->InFadeIn());
    engine::Time::SetTimeScale(1);
    Frames(4);
    EXPECT_FLOAT_EQ(group->alpha(), 1);

    dc->Hide();
    engine::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // The scale is global and must be back at 1 for the tests that follow as well.
    engine::Time::SetTimeScale(1);
    Frames(4);
    EXPECT_FALSE(Active());
}

TEST_F(DialogControlTest, SecondInitializeChangesNothing) {
    dc->Initialize();
    // A repeated Initialize() has to be a no-op; otherwise panels would wire their buttons twice
    // and each event would hide the container twice.
    EXPECT_EQ(rewarded->initialized, 1);
    EXPECT_EQ(dc->OnOkClickEvent.CountOf(dc, &DialogControl::Hide), 1u);
    EXPECT_EQ(dc->OnCancelClickEvent.CountOf(dc, &DialogControl::Hide), 1u);
    EXPECT_EQ(dc->OnPromoClickEvent.ListenerCount(), 1u);
    EXPECT_EQ(dc->OnContinueClickEvent.ListenerCount(), 1u);
}

TEST_F(DialogControlTest, FrameworkEventsCloseTheContainer) {
    // The events are members of the container, so the loop takes their addresses and raises the
    // real ones, not copies.
    for (auto* ev : {&dc->OnOkClickEvent, &dc->OnCancelClickEvent, &dc->OnContinueClickEvent, &dc->OnPromoClickEvent}) {
        dc->ShowInAppReview();
        Frames(4);
        ev->Invoke();
        EXPECT_TRUE(dc->InFadeOut());
        Frames(4);
        EXPECT_FALSE(Active());
    }
}

TEST_F(DialogControlTest, BlackOutShowsItsLayerWithTheContainerAndHidesBoth) {
    dc->BlackOut(true);
    EXPECT_TRUE(dc->blackOutPanel->activeSelf());
    EXPECT_TRUE(dc->InFadeIn());
    Frames(4);
    dc->BlackOut(false);
    // The layer goes at once, while the container still takes its four-frame fade.
    EXPECT_FALSE(dc->blackOutPanel->activeSelf());
    Frames(4);
    EXPECT_FALSE(Active());
}

TEST_F(DialogControlTest, ShowingAnUnlinkedPanelFailsWithoutOpening) {
    EXPECT_THROW(dc->ShowSettings(), engine::NullReference);
    EXPECT_THROW(dc->ShowHelp(), engine::NullReference);
    // Both calls threw before the container was activated, so no empty window is left on screen.
    EXPECT_FALSE(Active());
}

}  // namespace
