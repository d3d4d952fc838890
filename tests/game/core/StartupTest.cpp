/*
 * Starts the whole game headless on an in-memory store and checks what a start leaves behind:
 * loader labels, run state, raised events and stored keys. StartupFixture hooks in its counters
 * before the creation step, so a test prepares the store or mayMiss first, calls Start, and then
 * reads labels, resets and stops. No test here calls UseOnline, so these starts run without the
 * service double.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/ErrorKey.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/GameSettings.h"
#include "game/core/StartupFixture.h"
#include "game/menus/TutorialControl.h"
#include "game/ui/DialogControl.h"

using engine::PlayerPrefs;

namespace {
// storedValue matters twice: it is written when storedKey is true, and it must still be there
// after a start without the tutorial. With storedKey false it is ignored.
struct StartCase {
    const char* name;
    bool storedKey;  // "isFirstRun" present before start (any value counts)
    int storedValue;
    bool isTest;
    bool expectTutorial;
};

class StartPathTest : public StartupFixture, public ::testing::WithParamInterface<StartCase> {};
}  // namespace

// Offline, the whole chain and the first-run check run inside the creation step, before a frame.
TEST_P(StartPathTest, ChainThenFirstRunCheck) {
    const auto& c = GetParam();
    // The key has to be in the store before Start, because the first-run check has already run
    // when Start returns.
    if (c.storedKey) PlayerPrefs::SetInt("isFirstRun", c.storedValue);
    Start(c.isTest);

    EXPECT_EQ(scene().time.frameCount, 0);
    EXPECT_EQ(labels, kChainLabels);
    EXPECT_EQ(loader().logText, "GRW...");
    EXPECT_FLOAT_EQ(loader().sliderValue, 40.0f);
    ASSERT_TRUE(gm().ChainStarted());
    EXPECT_EQ(gm().isFirstRun, c.expectTutorial);
    if (c.expectTutorial) {
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(stops, 0);
        EXPECT_EQ(gm().GetState(), GameState::TimeIsOn);
        EXPECT_TRUE(engine::Debug::Contains("Start TUTORIAL"));
        EXPECT_TRUE(gm().tutorial->gameObject->activeSelf());
        // The default of -1 tells a missing key from a stored 0. The 0 written by this start is
        // enough to make the next one skip the tutorial, since presence counts and not the value.
        EXPECT_EQ(PlayerPrefs::GetInt("isFirstRun", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("isFirstRun" + GameManager::ApplicationVersion(), -1), 0);
    } else {
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(gm().GetState(), GameState::TimeIsOff);
        EXPECT_FALSE(engine::Debug::Contains("Start TUTORIAL"));
        EXPECT_EQ(PlayerPrefs::GetInt("isFirstRun", -1), c.storedValue);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey(ErrorKey::_Errors_LastError));
}

// The last two cases differ in storedKey alone and both expect the tutorial, so test mode
// overrides the key. GoogleTest needs the names the lambda returns to be unique.
INSTANTIATE_TEST_SUITE_P(Offline, StartPathTest,
                         ::testing::Values(StartCase{"FirstStart", false, 0, false, true},
                                           StartCase{"SecondStart", true, 0, false, false},
                                           StartCase{"KeyPresenceCountsNotValue", true, 7, false, false},
                                           StartCase{"TestModeFirstStart", false, 0, true, true},
                                           StartCase{"TestModeAlwaysTutorial", true, 0, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

class StartupTest : public StartupFixture {};

// The next process start with the same store: the first start's key makes it load the board.
TEST_F(StartupTest, SecondProcessStartLoadsTheBoard) {
    Start();
    ASSERT_TRUE(gm().isFirstRun);
    // Destroying the driver ends the first game, while the store stays open until TearDown, so the
    // key survives. The counters belong to the fixture and would otherwise carry over.
    driver.reset();
    resets = stops = 0;
    labels.clear();
    Start();
    EXPECT_FALSE(gm().isFirstRun);
    EXPECT_EQ(gm().GetState(), GameState::TimeIsOff);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(resets, 0);
}

// A missing scene link fails the step that uses it; the creation step reports it once at the
// level Error, the error panel opens, and nothing after the failing step runs.
TEST_F(StartupTest, MissingLinkIsReportedAndStopsTheChain) {
    // mayMiss has to be filled before Start, which copies it into the options; the entry lets the
    // scene's wiring check accept the missing part.
    mayMiss = {"gm.soundManager"};
    Start(false, [](SceneContext& ctx) { ctx.gm->soundManager.reset(); });
    EXPECT_EQ(labels, (std::vector<std::string>{"ANM...", "STN...", "CM...", "FNT...", "DLG...", "CLRM..."}));
    // The first-run check comes after the chain, so a broken chain writes no key and the next
    // start still counts as the first.
    EXPECT_FALSE(PlayerPrefs::HasKey("isFirstRun"));
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(PlayerPrefs::HasKey(ErrorKey::_Errors_LastError));
    EXPECT_FALSE(PlayerPrefs::GetString(ErrorKey::_Errors_LastError).empty());
    EXPECT_TRUE(gm().errors->inProcess);
    EXPECT_TRUE(gm().errors->gameObject->activeInHierarchy());
    EXPECT_TRUE(gm().dialogControl->gameObject->activeInHierarchy());
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Error, "[GameManager]")) << "the log has it too";
}

// A second GameManager destroys its own object and changes nothing else.
TEST_F(StartupTest, SecondGameManagerDestroysItsOwnObject) {
    engine::GameObject* second = nullptr;
    Start(false, [&second](SceneContext& ctx) {
        second = ctx.scene.CreateObject("SecondManager", ctx.root);
        second->AddComponent<GameManager>();
    });
    GameManager* first = GameManager::instance;
    // A Ref turns false once its object is destroyed; the raw pointer could not be tested after
    // that.
    engine::Ref<engine::GameObject> secondRef(second);
    scene().Step(HeadlessDriver::kFrameSeconds);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(GameManager::instance, first);
    EXPECT_EQ(labels, kChainLabels);
    EXPECT_EQ(resets, 1);
}

// The listeners note the run state at the moment of the event, so a state set only after the raise
// would show up as a wrong suffix.
TEST_F(StartupTest, RunStateIsSetBeforeEachEventIsRaised) {
    Start();
    std::vector<std::string> seen;
    auto& em = *gm().eventManager;
    auto record = [&](const char* what) {
        return [&seen, what, this] {
            seen.push_back(std::string(what) + (gm().GetState() == GameState::TimeIsOn ? ":on" : ":off"));
        };
    };
    em.OnStop.AddListener(record("stop"));
    em.OnPlay.AddListener(record("play"));
    em.OnStartNewGameEvent.AddListener(record("newgame"));
    em.OnRestartEvent.AddListener(record("restart"));

    gm().SetOnPause();
    gm().SetOnPause();  // no guard: a repeated state raises again
    gm().SetOnPlay();
    // StartNewGame accounts for two entries, stop:off and then newgame:off, while RestartGame adds
    // just restart:off.
    gm().StartNewGame();
    gm().RestartGame();
    gm().GetReward(static_cast<AdUnitType>(3));  // anything but LOAD does nothing
    EXPECT_EQ(seen,
              (std::vector<std::string>{"stop:off", "stop:off", "play:on", "stop:off", "newgame:off", "restart:off"}));
}

// Resuming sets the scale to 1 and does not bring back the earlier value: 0.5 and 0 before the
// pause both end as 1. A pause and resume pair raises CheckOfflineTimer once, hence 3 after three
// rounds.
TEST_F(StartupTest, ApplicationPauseStopsTimeAndResumeRestoresIt) {
    Start();
    int offlineChecks = 0;
    gm().eventManager->CheckOfflineTimer.AddListener([&offlineChecks] { ++offlineChecks; });
    for (float before : {1.0f, 0.5f, 0.0f}) {
        engine::Time::SetTimeScale(before);
        scene().SetApplicationPause(true);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        double t = scene().time.time;
        Seconds(1);
        EXPECT_EQ(scene().time.time, t) << "paused time must stand still";
        scene().SetApplicationPause(false);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "resume after a scale of " << before;
    }
    EXPECT_EQ(offlineChecks, 3);

    // Without an event manager the scale is still restored.
    gm().eventManager.reset();
    // Starting from 0.25 makes sure the 1 read below comes from this resume and is not left over
    // from the loop.
    engine::Time::SetTimeScale(0.25f);
    scene().SetApplicationPause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Quit kills running tweens without completing them; the quit callback runs once.
TEST_F(StartupTest, QuitKillsTweensAndRunsOnce) {
    Start();
    bool completed = false;
    auto* moving = scene().CreateObject("Moving");
    engine::Tweens::Move(moving, {3, 0, 0}, 1.0f).OnComplete([&completed] { completed = true; });
    scene().StepFrames(2);
    ASSERT_EQ(engine::Tweens::ActiveCount(moving), 1);
    scene().Quit();
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    // The extra frames give a surviving tween the chance to complete, and a repeated quit callback
    // the chance to log a second line.
    for (int i = 0; i < 120; ++i) scene().Step(HeadlessDriver::kFrameSeconds);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(scene().quitRequested());
    int quitLines = 0;
    for (auto& e : engine::Debug::Entries())
        if (e.text == "OnApplicationQuit") ++quitLines;
    EXPECT_EQ(quitLines, 1);
}
