#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/services/OnlineServices.h"
#include "engine/services/RemoteConfigScriptedService.h"
#include "game/core/ErrorKey.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/StartupFixture.h"
#include "game/tuning/RemoteConfigManager.h"

using engine::PlayerPrefs;

namespace {
class OnlineStartTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        UseOnline();
    }
    void ExpectNotChained() {
        EXPECT_FALSE(gm().ChainStarted());
        EXPECT_TRUE(labels.empty());
        EXPECT_FLOAT_EQ(loader().sliderValue, 0.0f);
        EXPECT_FALSE(PlayerPrefs::HasKey("isFirstRun"));
    }
    void ExpectChainedOnce() {
        EXPECT_TRUE(gm().ChainStarted());
        EXPECT_EQ(labels, kChainLabels);
        EXPECT_FLOAT_EQ(loader().sliderValue, 40.0f);
        EXPECT_EQ(resets, 1);
    }
};
}  // namespace

// Nothing past the cached read happens until the fetch answers; the LoadEvent raised by the
// cached read itself starts nothing.
TEST_F(OnlineStartTest, ChainWaitsForTheFetchAnswer) {
    Start();
    EXPECT_EQ(services->localReads, 1);
    EXPECT_EQ(services->environments, (std::vector<std::string>{"production"}));
    EXPECT_EQ(services->fetches, 1);
    Seconds(2);
    ExpectNotChained();
    EXPECT_TRUE(gm().WaitingForServer()) << "a headless run keeps real time meanwhile";

    services->Answer();
    ExpectChainedOnce();
    EXPECT_FALSE(gm().WaitingForServer());
    EXPECT_EQ(services->loadEvent.ListenerCount(), 0u);
}

TEST_F(OnlineStartTest, TestModeStartsTheServicesInTheTestEnvironment) {
    Start(true);
    EXPECT_EQ(services->environments, (std::vector<std::string>{"test"}));
}

// The fetch starts only once the services have started, on a later frame.
TEST_F(OnlineStartTest, FetchWaitsForTheServicesStart) {
    services->startAtOnce = false;
    Start();
    Seconds(1);
    EXPECT_EQ(services->fetches, 0);
    services->FinishStart(true);
    EXPECT_EQ(services->fetches, 0);
    scene().Step(HeadlessDriver::kFrameSeconds);
    EXPECT_EQ(services->fetches, 1);
    ExpectNotChained();
    services->Answer();
    ExpectChainedOnce();
}

// An answer that never comes: after the time-out the chain runs on the cached values, and a
// late answer (or several) starts nothing again.
TEST_F(OnlineStartTest, TimeOutRunsTheChainOnceOnCachedValues) {
    Start();
    Seconds(GameManager::kOnlineStartTimeout - 0.1f);
    ExpectNotChained();
    Seconds(0.2f);
    ExpectChainedOnce();
    EXPECT_FALSE(gm().WaitingForServer()) << "the time-out ends the wait";
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "No remote configuration"));

    services->Answer();
    services->Answer();
    Seconds(GameManager::kOnlineStartTimeout * 2);
    ExpectChainedOnce();
    EXPECT_EQ(services->localReads, 1);
}

// The time-out counts real time: a start paused by the application still gets its board.
TEST_F(OnlineStartTest, TimeOutRunsWhileTimeStandsStill) {
    Start();
    scene().SetApplicationPause(true);
    Seconds(GameManager::kOnlineStartTimeout + 0.1f);
    ExpectChainedOnce();
}

// A failed start of the services makes no fetch; the failure goes to the log, and the
// time-out still brings the game up.
TEST_F(OnlineStartTest, FailedServicesStartFallsBackAfterTheTimeOut) {
    services->startSucceeds = false;
    Start();
    EXPECT_EQ(services->fetches, 0);
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Exception, "online services did not start"));
    ExpectNotChained();
    Seconds(GameManager::kOnlineStartTimeout + 0.1f);
    ExpectChainedOnce();
}

// Online, a failing chain is reported like an offline one (the raiser is the fetch's completion,
// which has nobody to catch it), and the chain is not tried again.
TEST_F(OnlineStartTest, ChainFailureIsReportedAndNotRetried) {
    mayMiss = {"gm.settings"};
    Start(false, [](SceneContext& ctx) { ctx.gm->settings.reset(); });
    EXPECT_NO_THROW(services->Answer());
    EXPECT_EQ(labels, (std::vector<std::string>{"ANM..."}));
    EXPECT_TRUE(PlayerPrefs::HasKey(ErrorKey::_Errors_LastError));
    EXPECT_TRUE(gm().errors->inProcess);
    services->Answer();
    Seconds(GameManager::kOnlineStartTimeout + 0.1f);
    EXPECT_EQ(labels, (std::vector<std::string>{"ANM..."}));
}

// With the network unreachable the double's fetch is never asked for.
TEST_F(OnlineStartTest, UnreachableRunsOfflineAtOnce) {
    services->reachable = false;
    Start();
    EXPECT_TRUE(services->environments.empty());
    EXPECT_EQ(services->fetches, 0);
    ExpectChainedOnce();
    EXPECT_FALSE(gm().WaitingForServer());
    EXPECT_EQ(services->loadEvent.ListenerCount(), 0u);
}

// The game's own start-up services over a scripted remote configuration: the fetched values are
// stored before the chain runs on them, and a later fetch's LoadEvent starts nothing again.
class RemoteConfigStartTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        auto service = std::make_unique<engine::RemoteConfigScriptedService>();
        remote = service.get();
        engine::RemoteConfigService::SetInstance(std::move(service));
        engine::OnlineServices::Reset();
    }
    void TearDown() override {
        StartupFixture::TearDown();
        engine::RemoteConfigService::SetInstance(nullptr);
        engine::OnlineServices::Reset();
        RemoteConfigManager::ClearValues();
    }
    engine::RemoteConfigScriptedService* remote = nullptr;
};

TEST_F(RemoteConfigStartTest, ChainRunsOnTheFetchedValues) {
    remote->QueueAnswer(engine::ConfigOrigin::Remote, {{"_winDaysCount", 3}});
    int daysSeenByTheChain = -1;
    Start(false, [&daysSeenByTheChain](SceneContext& ctx) {
        GameLoader* l = ctx.gm->loader.get();
        l->changed.AddListener([l, &daysSeenByTheChain] {
            if (l->logText == "ANM...") daysSeenByTheChain = RemoteConfigManager::GetWinDaysCount();
        });
    });
    // The fetch waits for the online services, which start on a later frame.
    EXPECT_EQ(remote->fetchCount(), 0);
    EXPECT_EQ(engine::OnlineServices::state(), engine::OnlineServices::State::Initializing);
    EXPECT_EQ(engine::OnlineServices::environmentName(), "production");
    scene().StepFrames(1);
    EXPECT_EQ(engine::OnlineServices::state(), engine::OnlineServices::State::Initialized);
    EXPECT_EQ(remote->fetchCount(), 1);
    EXPECT_FALSE(gm().ChainStarted());
    EXPECT_EQ(RemoteConfigManager::GetWinDaysCount(), 28) << "the cached read gives the built-in default";

    scene().StepFrames(2);
    ASSERT_TRUE(gm().ChainStarted());
    EXPECT_EQ(daysSeenByTheChain, 3);
    EXPECT_EQ(labels, kChainLabels);
    EXPECT_EQ(PlayerPrefs::GetInt("_winDaysCount"), 3);

    remote->QueueAnswer(engine::ConfigOrigin::Remote, {{"_winDaysCount", 5}});
    RemoteConfigManager::LoadFromServer();
    scene().StepFrames(2);
    EXPECT_EQ(RemoteConfigManager::GetWinDaysCount(), 5);
    EXPECT_EQ(labels, kChainLabels);
    EXPECT_EQ(resets, 1);
}

TEST_F(RemoteConfigStartTest, UnreachableServiceStartsOnTheStoredValues) {
    remote->SetReachable(false);
    PlayerPrefs::SetInt("_winDaysCount", 9);
    Start();
    EXPECT_EQ(remote->fetchCount(), 0);
    EXPECT_EQ(labels, kChainLabels);
    EXPECT_EQ(RemoteConfigManager::GetWinDaysCount(), 9);
}

// A fetch that answers inside the call that starts it still starts the chain.
TEST_F(OnlineStartTest, AnswerDuringTheFetchCallStartsTheChain) {
    struct AnswersAtOnce : FakeStartupServices {
        void LoadFromServer() override {
            ++fetches;
            Answer();
        }
    };
    auto eager = std::make_shared<AnswersAtOnce>();
    services = eager;
    StartupServices::Set(eager);
    Start();
    ExpectChainedOnce();
}
