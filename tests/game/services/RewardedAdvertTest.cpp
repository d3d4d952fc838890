#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Time.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdNetworkView.h"
#include "engine/services/EventAnalyticsService.h"
#include "engine/services/OnlineServices.h"
#include "engine/services/RemoteConfigScriptedService.h"
#include "engine/services/ServiceQueue.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/services/AdvertisingManager.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "support/HeadlessGameTest.h"
#include "support/TempDataFolder.h"

using engine::AdNetwork;

namespace {
// The whole game, online to a scripted tuning service, on a board of a later start, with adverts
// switched on in the stored tuning values.
class RewardedAdvertTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        engine::ServiceQueue::Clear();
        engine::OnlineServices::Reset();
        AdNetwork::Reset();
        engine::RemoteConfigService::SetInstance(std::make_unique<engine::RemoteConfigScriptedService>());
        HeadlessOptions options;
        options.prefs = {"isFirstRun=int:0", "_isAdsEnabled=int:1"};
        Build(options);
        driver->scene().StepFrames(3);
        ASSERT_TRUE(driver->gm()->ChainStarted());
    }
    void TearDown() override {
        HeadlessGameTest::TearDown();
        engine::RemoteConfigService::SetInstance(nullptr);
        engine::OnlineServices::Reset();
        AdNetwork::Reset();
    }
    void Frames(int n) { driver->scene().StepFrames(n); }
    // The rewarded-advert reports the event analytics service has recorded.
    int ShowReports() {
        std::ifstream in(engine::EventAnalyticsService::Instance().recorder().FilePath());
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"event\":\"RewardedYES\"") != std::string::npos) ++n;
        return n;
    }
    // The reports are counted in this test's own analytics file, never one that tests running
    // beside it append to.
    TempDataFolder data;
};
}  // namespace

// A request before the video has loaded only loads it; shown, the game stands still; the
// revenue report reloads the previous day (the clock back at the morning), the close button's
// hidden report lets time run again, and the two reports asked for the next video.
TEST_F(RewardedAdvertTest, RewardReloadsThePreviousDayAndTimeRunsAgainWhenHidden) {
    GameManager* gm = driver->gm();
    gm->ads->Initialize();
    ASSERT_TRUE(gm->ads->isAd);
    auto& sdk = AdNetwork::Instance();
    gm->ads->ShowRewarded(AdUnitType::LOAD);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(3);
    const std::string unit = "fenwatch-rewarded-android";  // the shipped settings' unit id
    ASSERT_NE(sdk.rewarded(unit), nullptr);
    ASSERT_TRUE(sdk.IsRewardedAdReady(unit));
    const int loads = sdk.rewarded(unit)->loadRequests;

    ClockControl* clock = gm->mainBoard->clock.get();
    clock->SetHours(15);
    gm->ads->ShowRewarded(AdUnitType::LOAD);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    auto* view = driver->scene().FindComponent<engine::AdNetworkView>();
    ASSERT_NE(view, nullptr);
    Frames(2);
    EXPECT_TRUE(view->rewarded->activeSelf()) << "the advert fills the screen";
    EXPECT_EQ(clock->GetCurrentHour(), 8.0f) << "the previous day is back";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still on screen";

    view->close->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(view->rewarded->activeSelf());
    EXPECT_EQ(sdk.rewarded(unit)->loadRequests, loads + 2);
    EXPECT_TRUE(sdk.IsRewardedAdReady(unit)) << "the next video has loaded";
}

// A request while the advert is on screen (its successor already loaded) shows nothing: no
// second report, the time scale as it stands; after the close the next request plays.
TEST_F(RewardedAdvertTest, RequestWhileAnAdvertPlaysChangesNothing) {
    GameManager* gm = driver->gm();
    gm->ads->Initialize();
    ASSERT_TRUE(gm->ads->isAd);
    Frames(3);
    auto& sdk = AdNetwork::Instance();
    const std::string unit = "fenwatch-rewarded-android";
    const int reports = ShowReports();
    gm->ads->ShowRewarded(AdUnitType::LOAD);
    Frames(2);
    ASSERT_EQ(sdk.showingRewarded(), unit);
    ASSERT_TRUE(sdk.rewarded(unit)->ready) << "the revenue report asked for the next video";
    ASSERT_EQ(ShowReports(), reports + 1);

    engine::Time::SetTimeScale(0.5f);  // whatever stands, the refused request keeps it
    gm->ads->ShowRewarded(AdUnitType::LOAD);
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(ShowReports(), reports + 1);
    EXPECT_EQ(sdk.showingRewarded(), unit);

    auto* view = driver->scene().FindComponent<engine::AdNetworkView>();
    ASSERT_NE(view, nullptr);
    view->close->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    gm->ads->ShowRewarded(AdUnitType::LOAD);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(ShowReports(), reports + 2);
    view->close->onClick.Invoke();
    Frames(2);
}
