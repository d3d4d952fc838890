// The run loop on SDL's dummy video driver: a real window and renderer without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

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
