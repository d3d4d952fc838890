/*
 * Checks small UI helper components on the scene and canvas that UiGameFixture provides. Each test
 * puts a helper beside the components it works on, moves the scene on by a load, a click or a
 * frame, and reads the effect on those neighbours. Tests that build between BeginLoad and EndLoad
 * have their objects and links in place before the load ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiGameFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/ui/CanvasGroupInteractableControl.h"
#include "game/ui/CanvasScalerControl.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/GreetingControl.h"
#include "game/ui/VersionDisplay.h"

using namespace engine;
using namespace engine::ui;

namespace {

using CanvasHelpersTest = UiGameFixture;

TEST_F(CanvasHelpersTest, ButtonIsDimmedWhileItCannotBePressed) {
    auto* obj = Box("Play", {0, 0}, {100, 100});
    auto* btn = obj->AddComponent<Button>();
    auto* group = obj->AddComponent<CanvasGroup>();
    obj->AddComponent<CanvasGroupInteractableControl>();
    scene.Step(1.0f / 60);
    EXPECT_EQ(group->alpha(), 1);
    btn->interactable = false;
    // Still 1, because the control reacts during a scene step and not at the moment the flag
    // changes.
    EXPECT_EQ(group->alpha(), 1);
    scene.Step(1.0f / 60);
    EXPECT_EQ(group->alpha(), 0.5f);
    btn->interactable = true;
    scene.Step(1.0f / 60);
    EXPECT_EQ(group->alpha(), 1);
}

TEST_F(CanvasHelpersTest, VersionLabelJoinsVersionAndBuild) {
    // Set before the load because the label is checked right after EndLoad, with no frame between.
    // A version of 1.2 would read "Version: 1.2.27".
    gm().build = "27";
    scene.BeginLoad();
    auto* obj = Box("Version", {0, 0}, {300, 50}, nullptr, false);
    auto* label = obj->AddComponent<Text>();
    obj->AddComponent<VersionDisplay>();
    scene.EndLoad();
    EXPECT_EQ(label->text, "Version: " + GameManager::ApplicationVersion() + ".27");
}

TEST_F(CanvasHelpersTest, FrameRateMeterAveragesRealFrameTime) {
    auto* fps = scene.CreateObject("Fps")->AddComponent<FPSDisplay>();
    fps->OnGUI();  // before any frame
    // The average is still zero before the first frame, so the rate comes out infinite, and the
    // text spells it "Infinity" where C++ would print "inf".
    EXPECT_TRUE(std::isinf(fps->fps()));
    EXPECT_EQ(fps->GetFPS(), "Infinity");
    scene.Step(1.0f / 60);
    // The average starts at 0 and moves a tenth of the way to each frame time: 0.1 * (1/60), about
    // 0.00167. After 200 more frames the remaining gap is negligible, hence 60 below.
    EXPECT_NEAR(fps->smoothedDeltaTime(), 0.1f / 60, 1e-7);
    scene.time.timeScale = 0;  // a paused game still shows the real rate
    scene.StepFrames(200);
    EXPECT_NEAR(fps->fps(), 60, 0.01);
    EXPECT_NEAR(std::stof(fps->GetFPS()), 60, 0.01);
    EXPECT_EQ(fps->styleFontSize(), 38);
    struct Case {
        int height, size;
    } cases[] = {{1920, 38}, {1280, 25}, {960, 19}};
    // The expected sizes are two percent of the height, cut to a whole number: 1280 gives 25.6, so
    // 25.
    for (auto& c : cases) EXPECT_EQ(FPSDisplay::FontSizeFor(c.height), c.size);
}

TEST_F(CanvasHelpersTest, GreetingHidesOnItsButton) {
    scene.BeginLoad();
    auto* panel = Box("Greeting", {0, 0}, {500, 500});
    auto* btn = Box("Ok", {0, 0}, {100, 100}, panel)->AddComponent<Button>();
    auto* greeting = panel->AddComponent<GreetingControl>();
    greeting->button = btn;
    scene.EndLoad();
    EXPECT_EQ(events().Click(btn->gameObject), "");
    EXPECT_FALSE(panel->activeSelf());
    scene.StepFrames(10);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(CanvasHelpersTest, CanvasScalerIsAddedOnceWithItsSettings) {
    // The camera is never linked by hand; the control has to find it and make it the canvas's
    // worldCamera.
    auto* camObj = scene.CreateObject("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    auto* ctl = canvas->AddComponent<CanvasScalerControl>();
    scene.Step(1.0f / 60);
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, Vector2(1280, 720));
    EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);
    auto* c = canvas->GetComponent<Canvas>();
    EXPECT_EQ(ctl->canvas.get(), c);
    EXPECT_EQ(c->renderMode, Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(c->worldCamera.get(), cam);

    // A second canvas that has a scaler already keeps it and gets none of the settings.
    auto* other = scene.CreateObject("Other");
    auto* oc = other->AddComponent<Canvas>();
    other->AddComponent<CanvasScaler>();
    other->AddComponent<CanvasScalerControl>();
    scene.Step(1.0f / 60);
    EXPECT_EQ(other->GetComponents<CanvasScaler>().size(), 1u);
    // 800 by 600 is the scaler's own starting value, so seeing it here shows that the control's
    // 1280 by 720 was not written.
    EXPECT_EQ(other->GetComponent<CanvasScaler>()->referenceResolution, Vector2(800, 600));
    EXPECT_EQ(oc->renderMode, Canvas::RenderMode::ScreenSpaceOverlay);
    EXPECT_TRUE(Debug::Contains(LogType::Warning, "has a canvas scaler already"));
}

}  // namespace
