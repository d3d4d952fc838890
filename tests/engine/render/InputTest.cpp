/*
 * Feeds hand-made SDL events to HandleWindowEvent and checks what comes out: pointer events in the
 * global InputQueue, pause and quit calls on components, and clicks and drags in the UI. The
 * fixture keeps one scene, one canvas transform and one WindowInputState, which remembers the
 * pause state from one event to the next. Positions go from window pixels to canvas pixels by
 * taking off the side bar and dividing by the scale, then to world units through the camera. The
 * queue outlives a test, so it is cleared before and after use.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/InputQueue.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "support/UiBox.h"

using namespace engine;

namespace {

// Keeps the whole sequence of pause calls rather than the last value, so a repeated call would
// show up as an extra entry.
struct PauseProbe : Component {
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
    void OnApplicationQuit() override { ++quits; }
};

class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        scene.MakeCurrent();
        // Events left over from another test would change the counts checked here.
        InputQueue::Get().Clear();
        auto* cam = scene.CreateObject("Main Camera")->AddComponent<Camera>();
        cam->orthographicSize = 4;  // 240 canvas pixels per unit
        probe = scene.CreateObject("Probe")->AddComponent<PauseProbe>();
        scene.StepFrames(1);
    }
    void TearDown() override { InputQueue::Get().Clear(); }
    // The same input state goes into each call, so a test can send events in sequence and look at
    // input.paused between them.
    void Send(SDL_Event e) { HandleWindowEvent(scene, e, canvas, input); }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // SDL_Event is a union, so motion and button events need their own members filled. The which
    // argument marks the source device; SDL_TOUCH_MOUSEID makes it a mouse event that SDL derived
    // from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    Scene scene;
    PauseProbe* probe = nullptr;
    // A window wider than the canvas: 230 pixel bars at the sides, half scale.
    CanvasTransform canvas = CanvasTransform::Fit(1000, 960);
    WindowInputState input;
};

TEST_F(WindowEvents, MousePressDragAndReleaseBecomePointerEventsInCanvasAndWorld) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 230 + 270, 480));  // the canvas centre
    Send(Mouse(SDL_MOUSEMOTION, 230 + 390, 480));
    Send(Mouse(SDL_MOUSEBUTTONUP, 230 + 390, 360));
    Send(Mouse(SDL_MOUSEMOTION, 230 + 10, 10));  // hovering after release
    // Drain hands over the events gathered so far and leaves the queue empty, as the last check
    // confirms.
    auto events = InputQueue::Get().Drain();
    ASSERT_EQ(events.size(), 4u);
    struct Want {
        InputKind kind;
        Vector2 canvas, world;
        bool pressed;
    };
    // Second row: window x 620 less the 230 bar is 390, at half scale canvas 780, and (780 - 540)
    // / 240 is world 1. Third row: window y 360 is canvas 720, and (960 - 720) / 240 is world 1,
    // as world y points up. The pressed flag is the state after the event, so a release already
    // carries false.
    const Want want[] = {
        {InputKind::PointerDown, {540, 960}, {0, 0}, true},
        {InputKind::PointerMove, {780, 960}, {1, 0}, true},
        {InputKind::PointerUp, {780, 720}, {1, 1}, false},
        {InputKind::PointerMove, {20, 20}, {-2.1667f, 3.9167f}, false},
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
        EXPECT_NEAR(events[i].canvasPosition.x, want[i].canvas.x, 1e-3) << i;
        EXPECT_NEAR(events[i].canvasPosition.y, want[i].canvas.y, 1e-3) << i;
        EXPECT_NEAR(events[i].worldPosition.x, want[i].world.x, 1e-3) << i;
        EXPECT_NEAR(events[i].worldPosition.y, want[i].world.y, 1e-3) << i;
        EXPECT_EQ(events[i].pressed, want[i].pressed) << i;
    }
    EXPECT_TRUE(InputQueue::Get().Empty());
}

TEST_F(WindowEvents, TouchesCountOnceAndEscapeIsBack) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_TOUCH_MOUSEID));  // the mouse copy of a touch
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // Finger positions are fractions of the window: 0.5 x 1000 and 0.25 x 960 give pixel (500,
    // 240), which is canvas (540, 480).
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    Send(f);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Send(key);
    key.key.repeat = 1;  // held keys repeat: one back press only
    Send(key);
    key.key.keysym.sym = SDLK_a;
    key.key.repeat = 0;
    Send(key);

    auto events = InputQueue::Get().Drain();
    // Five events go in and two come out: the touch copy, the key repeat and the letter key add
    // nothing.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputKind::PointerDown);
    EXPECT_NEAR(events[0].canvasPosition.x, 540, 1e-3);
    EXPECT_NEAR(events[0].canvasPosition.y, 480, 1e-3);
    // The finger id in the event is 0, yet the pointer id must differ from 0.
    EXPECT_NE(events[0].pointerId, 0);
    EXPECT_EQ(events[1].kind, InputKind::Back);
}

TEST_F(WindowEvents, FocusAndMinimisePauseOnceAndCloseQuits) {
    // Each row gives an event and the pause state expected after it. Being restored ends the pause
    // even before focus is gained, so the focus gain that follows changes nothing.
    const struct {
        Uint8 event;
        bool paused;
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true},    {SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_RESTORED, false},
        {SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false},
    };
    for (auto s : steps) {
        Send(Window(s.event));
        EXPECT_EQ(input.paused, s.paused);
    }
    // Repeated losses and gains reach the game once per change.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false, true, false}));

    EXPECT_FALSE(scene.quitRequested());
    Send(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(scene.quitRequested());
    EXPECT_EQ(probe->quits, 1);
}

// Whatever takes the pointer away from the window lets go of the press under way: the queue
// gets a cancel and no pointer counts as held any more.
TEST_F(WindowEvents, LosingTheWindowLetsGoOfEveryPointer) {
    struct Step {
        const char* name;
        SDL_Event event;
    };
    // Going to the background is an application event with its own type, not a window event, so
    // the Window helper cannot build it.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    const Step steps[] = {
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST)},
        {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED)},
        {"hidden", Window(SDL_WINDOWEVENT_HIDDEN)},
        {"sent to the background", background},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        InputQueue::Get().Clear();
        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        finger.tfinger.fingerId = 7;
        // A new press is needed for each step, because the loss before it has released the last
        // one.
        Send(finger);
        ASSERT_TRUE(InputQueue::Get().pointerHeld());
        Send(s.event);
        auto events = InputQueue::Get().Drain();
        // The finger press comes first and the cancel second, so the loss must add exactly one
        // event.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].kind, InputKind::Cancel);
        EXPECT_FALSE(InputQueue::Get().pointerHeld());
        // Brings the window back before the next step. The queue is left undrained so that the
        // check after the loop can see whether gaining focus added anything.
        Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    }
    // Gaining focus lets go of nothing, and with nothing held there is nothing to let go of.
    EXPECT_TRUE(InputQueue::Get().Empty());
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(InputQueue::Get().Empty());
}

struct DragProbe : Component, ui::IDragHandler {
    int drags = 0;
    void OnDrag(ui::PointerEventData&) override { ++drags; }
};

// SDL counts a press that the window lost (hidden or minimised mid-press, released away) as still
// held: it drops the next press as a repeat and reports only its release. The press is made from
// the system's button state, so the first tap (or drag) after the window comes back works, and a
// button held all the while still ends without a click.
TEST_F(WindowEvents, TheFirstPressAfterTheWindowComesBackIsNotLost) {
    auto* ui = scene.CreateObject("Canvas");
    ui->AddComponent<ui::Canvas>();
    ui->AddComponent<ui::RectTransform>();
    std::vector<std::string> clicks;
    for (const char* name : {"Tree", "Other"}) {
        auto* box = UiBox(scene, ui, name, {name[0] == 'T' ? 100.0f : 600.0f, 100}, {200, 100});
        // The name is captured by value because the loop variable changes, while clicks is
        // captured by reference and must outlive the buttons' use.
        box->AddComponent<ui::Button>()->onClick.AddListener([&clicks, name] { clicks.emplace_back(name); });
    }
    auto* strip = UiBox(scene, ui, "Strip", {100, 1000}, {200, 200})->AddComponent<DragProbe>();
    ui::EventSystem::Of(scene);  // joins the frame before the first event
    bool held = false;
    // Stands in for the system's button state, so a case can change it apart from the events that
    // SDL reports.
    input.leftButtonDown = [&held] { return held; };

    // Window points (half scale, 230 pixel bars): the centres of the two buttons and the strip.
    const Vector2 tree{330, 885}, other{580, 885}, onStrip{330, 410}, stripLower{330, 490};
    // Hold and Let change just the system's button state, while Press and Release send SDL events.
    // Keeping them apart lets a case describe a button change that SDL never reports.
    enum class Do { Press, Release, Move, Window, Hold, Let };
    struct Step {
        Do what;
        Vector2 at{};
        Uint8 event = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> clicks;
        bool dragged;
    };
    // Presses on the second button, loses the window, lets go unseen and returns. No release event
    // is sent, and "Other" is in no expected list because the loss cancels that press.
    const auto away = [&](Uint8 gone, Uint8 back) {
        return std::vector<Step>{
            {Do::Hold}, {Do::Press, other}, {Do::Window, {}, gone}, {Do::Let}, {Do::Window, {}, back}};
    };
    const auto then = [](std::vector<Step> a, const std::vector<Step>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A tap that SDL reports by its release alone.
    const std::vector<Step> tap{{Do::Move, tree}, {Do::Release, tree}};
    // In the drag case the press has to come from a move made while the button is held. In the
    // held case the button never went up, so its release over the first button must not click. In
    // the last case a reported press and release must give one click, not two.
    const Case cases[] = {
        {"a tap after the window was hidden",
         then(away(SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN), tap),
         {"Tree"},
         false},
        {"a tap after a minimise",
         then(away(SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED), tap),
         {"Tree"},
         false},
        {"a drag after focus came back",
         then(away(SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED), {{Do::Move, onStrip},
                                                                               {Do::Hold},
                                                                               {Do::Move, onStrip},
                                                                               {Do::Move, stripLower},
                                                                               {Do::Let},
                                                                               {Do::Release, stripLower}}),
         {},
         true},
        {"the button held all the while",
         {{Do::Hold},
          {Do::Press, other},
          {Do::Window, {}, SDL_WINDOWEVENT_FOCUS_LOST},
          {Do::Window, {}, SDL_WINDOWEVENT_FOCUS_GAINED},
          {Do::Move, tree},
          {Do::Let},
          {Do::Release, tree}},
         {},
         false},
        {"SDL reports the press after all",
         then(away(SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN), {{Do::Press, tree}, {Do::Release, tree}}),
         {"Tree"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        strip->drags = 0;
        // The reset also wipes the button hook, so it has to be set again for each case.
        input = {};
        input.leftButtonDown = [&held] { return held; };
        held = false;
        for (const auto& step : c.steps) {
            switch (step.what) {
                case Do::Hold: held = true; break;
                case Do::Let: held = false; break;
                case Do::Window: Send(Window(step.event)); break;
                case Do::Press: Send(Mouse(SDL_MOUSEBUTTONDOWN, int(step.at.x), int(step.at.y))); break;
                case Do::Release: Send(Mouse(SDL_MOUSEBUTTONUP, int(step.at.x), int(step.at.y))); break;
                case Do::Move: Send(Mouse(SDL_MOUSEMOTION, int(step.at.x), int(step.at.y))); break;
            }
            // A frame after each step lets the UI handle that event before the next one arrives.
            scene.StepFrames(1);
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(strip->drags > 0, c.dragged);
        // Whatever the case did, no press may stay open in the UI.
        EXPECT_FALSE(ui::EventSystem::Of(scene).pointerDown());
    }
}

TEST(InputQueueWithoutCamera, WorldPositionsUseTheDefaultView) {
    Scene scene;
    scene.MakeCurrent();
    InputQueue::Get().Clear();
    // With no camera in the scene the half height is 5 units, so 192 canvas pixels right of the
    // centre is world x 1.
    InputQueue::Get().PushPointer(InputKind::PointerDown, {540 + 192, 960}, 0, &scene);
    auto e = InputQueue::Get().Drain();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_NEAR(e[0].worldPosition.x, 1, 1e-4);  // 5 units half height: 192 pixels per unit
    // Draining takes the events but not the held state; the pointer stays held until its release
    // is pushed, which counts at once without another drain.
    EXPECT_TRUE(InputQueue::Get().pointerHeld());
    InputQueue::Get().PushPointer(InputKind::PointerUp, {0, 0}, 0, &scene);
    EXPECT_FALSE(InputQueue::Get().pointerHeld());
    InputQueue::Get().Clear();
}

}  // namespace
