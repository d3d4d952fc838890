// The run loop on SDL's dummy video driver: a real window and renderer without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/InputQueue.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

struct Counter : Component {
    int updates = 0;
    int quitAt = 0;
    void Update() override {
        if (++updates == quitAt) scene().Quit();
    }
};

class WindowLoop : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        scene.MakeCurrent();
        scene.CreateObject("Main Camera")->AddComponent<Camera>();
        counter = scene.CreateObject("Counter")->AddComponent<Counter>();
        options.paceFrames = false;
        InputQueue::Get().Clear();
    }
    void TearDown() override {
        InputQueue::Get().Clear();
        unsetenv("SDL_VIDEODRIVER");
    }
    Scene scene;
    Counter* counter = nullptr;
    WindowOptions options;
};

TEST_F(WindowLoop, RunsFramesUntilTheGameQuits) {
    counter->quitAt = 3;
    options.maxFrames = 50;
    int frames = 0;
    options.afterFrame = [&](Scene&) { ++frames; };
    ASSERT_EQ(RunWindow(scene, options), 0);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(scene.quitRequested());
}

// The work run while the window opens is done before the first frame, and what it throws comes
// out of the loop, which then runs no frame.
TEST_F(WindowLoop, WorkWhileOpeningEndsBeforeTheFirstFrame) {
    options.maxFrames = 2;
    Counter* built = nullptr;
    options.whileOpening = [&] { built = scene.CreateObject("Built")->AddComponent<Counter>(); };
    int frames = 0;
    options.afterFrame = [&](Scene&) {
        ++frames;
        EXPECT_NE(built, nullptr);
    };
    ASSERT_EQ(RunWindow(scene, options), 0);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->updates, 2);
    EXPECT_EQ(frames, 2);

    options.whileOpening = [] { throw std::runtime_error("no scene"); };
    frames = 0;
    EXPECT_THROW(RunWindow(scene, options), std::runtime_error);
    EXPECT_EQ(frames, 0);
    // The window closed behind the failure: the next run opens one again.
    options.whileOpening = nullptr;
    EXPECT_EQ(RunWindow(scene, options), 0);
    EXPECT_EQ(frames, 2);
}

TEST_F(WindowLoop, QueuedWindowEventsReachTheGame) {
    options.maxFrames = 2;
    std::vector<InputEvent> seen;
    scene.AddHook(Scene::Phase::Input, [&] {
        for (auto& e : InputQueue::Get().Drain()) seen.push_back(e);
    });
    // Events posted before the loop starts are read on its first frame.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    ASSERT_EQ(RunWindow(scene, options), 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, InputKind::Back);
    EXPECT_FALSE(scene.quitRequested());

    // Closing the window quits before another frame runs.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int before = counter->updates;
    options.maxFrames = 10;
    ASSERT_EQ(RunWindow(scene, options), 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    EXPECT_TRUE(scene.quitRequested());
    EXPECT_EQ(counter->updates, before);
}

}  // namespace
