/*
 * Drives a full-screen fade frame by frame and reads its state at exact frame counts, at 60 frames
 * to the second. The fixture wires a hidden root, a shadow whose CanvasGroup carries the alpha,
 * and a logo. A test starts a fade, steps the scene and then looks at the alpha, the fade flags
 * and whether the root is active. Frame counts are cumulative within a test, so adding or moving a
 * step shifts the later expectations.
 */
#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/PanelControl.h"
#include "game/ui/UIAnimationControl.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UIAnimationControlTest : public UiGameFixture {
protected:
    UIAnimationControlTest() {
        auto* obj = Box("Fade", {0, 0}, {1080, 1920}, nullptr, false);
        fade = obj->AddComponent<UIAnimationControl>();
        auto* shadowObj = Box("Shadow", {0, 0}, {1080, 1920}, obj);
        shadow = shadowObj->AddComponent<CanvasGroup>();
        logo = Box("Logo", {440, 860}, {10, 10}, shadowObj)->GetComponent<Image>();
        fade->fadePanel = shadowObj;
        fade->shadowPanel = shadow;
        fade->logo = logo;
        // Alpha changes by 2 a second, so a full fade from 0 to 1 takes 0.5 s or 30 frames. The
        // frame counts in the tests rest on this value.
        fade->fadeSpeed = 2;
        // The root starts hidden, so Shown() turning true proves that the fade call itself
        // activated it.
        obj->SetActive(false);
    }
    bool Shown() const { return fade->gameObject->activeSelf(); }
    UIAnimationControl* fade = nullptr;
    CanvasGroup* shadow = nullptr;
    Image* logo = nullptr;
};

TEST_F(UIAnimationControlTest, PanelFadeReachesFullAlphaThenHidesMidFade) {
    fade->FadeInFadeOutPanel(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(shadow->alpha(), 0);
    // 15 frames are 0.25 s, and 0.25 * 2 gives the alpha of 0.5.
    scene.StepFrames(15);
    EXPECT_NEAR(shadow->alpha(), 0.5f, 1e-4);
    scene.StepFrames(15);  // 0.5 s
    EXPECT_EQ(shadow->alpha(), 1);
    EXPECT_FALSE(fade->inFadeIn);
    scene.StepFrames(30);  // 1 s: the fade-out starts from 1
    EXPECT_EQ(shadow->alpha(), 1);
    EXPECT_TRUE(fade->inFadeOut);
    scene.StepFrames(11);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(shadow->alpha(), 1 - 11.0f / 30, 1e-4);
    // After 12 frames of fade-out the alpha would be 1 - 12/30 = 0.6. The root is hidden there and
    // the alpha drops straight to 0, without running through the values between.
    scene.StepFrames(1);  // 1.2 s, at about 0.6
    EXPECT_FALSE(Shown());
    EXPECT_EQ(shadow->alpha(), 0);
}

// Counts the calls and still forwards to PanelControl, because the swap test also checks the
// activation and isInitialized that the base versions bring about.
struct CountingPanel : PanelControl {
    int shows = 0, hides = 0;
    void Show() override {
        ++shows;
        PanelControl::Show();
    }
    void Hide() override {
        ++hides;
        PanelControl::Hide();
    }
};

TEST_F(UIAnimationControlTest, PanelSwapHidesOneAndShowsTheOther) {
    auto* a = Box("A", {0, 0}, {10, 10})->AddComponent<CountingPanel>();
    auto* bObj = Box("B", {0, 0}, {10, 10});
    auto* b = bObj->AddComponent<CountingPanel>();
    // Panel b starts inactive, so its active state at the end must come from the swap.
    bObj->SetActive(false);
    fade->pauseTime = 1;
    fade->FadeInFadeOut(a, b);
    // With pauseTime at 1 the swap has three marks: a hides at frame 60, the fade-out begins at
    // frame 120, and b shows at frame 132 as the overlay goes. Stopping one frame before the first
    // and last marks catches an early call.
    scene.StepFrames(59);
    EXPECT_EQ(a->hides, 0);
    scene.StepFrames(1);  // 1 s
    EXPECT_EQ(a->hides, 1);
    EXPECT_FALSE(a->gameObject->activeSelf());
    scene.StepFrames(60);  // 2 s
    EXPECT_TRUE(fade->inFadeOut);
    EXPECT_EQ(shadow->alpha(), 1);
    scene.StepFrames(11);
    EXPECT_EQ(b->shows, 0);
    EXPECT_TRUE(Shown());
    scene.StepFrames(1);  // 2.2 s
    EXPECT_EQ(b->shows, 1);
    EXPECT_TRUE(b->isInitialized);
    EXPECT_TRUE(bObj->activeSelf());
    EXPECT_FALSE(Shown());
}

TEST_F(UIAnimationControlTest, ShadowFadesStartFromTheirAlphaAndHoldForThePause) {
    struct Case {
        bool in;
        float startAlpha;
    } cases[] = {{true, 0}, {false, 1}};
    // Both cases share one overlay. The first ends hidden with alpha 0, so the fade-out case also
    // proves that ShadowFadeOut raises the alpha to 1 by itself.
    for (auto& c : cases) {
        SCOPED_TRACE(c.in);
        fade->shadowPauseTime = 0.5f;
        c.in ? fade->ShadowFadeIn() : fade->ShadowFadeOut();
        scene.StepFrames(29);
        EXPECT_EQ(shadow->alpha(), c.startAlpha);  // held: no fade flag is on
        // Frame 30 ends the 0.5 s pause. Either way the alpha is now 1 and a fade-out begins,
        // which needs another 30 frames to reach 0.
        scene.StepFrames(1);
        EXPECT_EQ(shadow->alpha(), 1);
        EXPECT_TRUE(fade->inFadeOut);
        scene.StepFrames(30);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(shadow->alpha(), 0);
    }
}

TEST_F(UIAnimationControlTest, FadesStandStillAtTimeScaleZero) {
    fade->FadeInFadeOutPanel(1);
    scene.StepFrames(6);
    float a = shadow->alpha();
    scene.time.timeScale = 0;
    // 300 frames would be 5 s, far longer than the whole 1.2 s cycle, so a fade that ignored the
    // time scale would have finished and hidden the root.
    scene.StepFrames(300);
    EXPECT_EQ(shadow->alpha(), a);
    EXPECT_TRUE(Shown());
}

TEST_F(UIAnimationControlTest, LogoSizeFollowsTheStoredOrientation) {
    struct Case {
        bool stored;
        int value;
        float side;
    } cases[] = {{false, 0, 300}, {true, 0, 300}, {true, 1, 350}};
    // A missing key must give the same size as a stored 0. The size is read right after
    // ShadowFadeIn with no frame stepped, so it has to be set within that call.
    for (auto& c : cases) {
        if (c.stored)
            PlayerPrefs::SetInt("_Orientation", c.value);
        else
            PlayerPrefs::DeleteKey("_Orientation");
        fade->ShadowFadeIn();
        EXPECT_EQ(logo->gameObject->GetComponent<RectTransform>()->sizeDelta, Vector2(c.side, c.side));
    }
}

TEST_F(UIAnimationControlTest, InitializeRunsOnce) {
    Time::SetTargetFrameRate(30);
    fade->inFadeIn = true;
    fade->Initialize();
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_FALSE(fade->inFadeIn);
    EXPECT_EQ(fade->gm.get(), &gm());
    // Puts back values that the first call is known to change. If they survive the second call, it
    // did nothing.
    Time::SetTargetFrameRate(30);
    fade->inFadeIn = true;
    fade->Initialize();
    EXPECT_EQ(Time::targetFrameRate(), 30);
    EXPECT_TRUE(fade->inFadeIn);
}

}  // namespace
