/*
 * Drives the advert network through its single shared instance and checks what it reports and
 * when. Calls change the state at once, while listeners hear of it only after Frames has run the
 * game on. The tests therefore check the state right after a call and the reports a frame or more
 * later. Rewarded adverts go through load, ready, show and close, and a load before initialisation
 * brings no advert.
 */
#include "ServicesTestSupport.h"

using engine::AdNetwork;

namespace {
class AdNetworkTest : public ServicesTest {};
}  // namespace

// Reports come on a later frame, never inside the call; nothing starts without a key.
TEST_F(AdNetworkTest, InitialisationNeedsAKeyAndAnswersOnALaterFrame) {
    auto& sdk = AdNetwork::Instance();
    int ready = 0;
    sdk.SdkInitialized.AddListener([&ready](engine::SdkConfiguration) { ++ready; });
    // Without a key this only leaves a warning, and it does not block the later call that has one.
    sdk.InitializeSdk();
    Frames(2);
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "no SDK key"));
    sdk.SetSdkKey("key");
    sdk.InitializeSdk();
    EXPECT_EQ(ready, 0);
    Frames(1);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(sdk.IsInitialized());
}

TEST_F(AdNetworkTest, RewardedAdvertLifecycle) {
    auto& sdk = AdNetwork::Instance();
    std::vector<std::string> reports;
    sdk.RewardedAdLoaded.AddListener([&](std::string id, engine::AdInfo) { reports.push_back("loaded " + id); });
    sdk.RewardedAdRevenuePaid.AddListener(
        [&](std::string, engine::AdInfo i) { reports.push_back("paid " + i.adUnitIdentifier); });
    sdk.RewardedAdReceivedReward.AddListener(
        [&](std::string id, engine::AdReward, engine::AdInfo) { reports.push_back("reward " + id); });
    sdk.RewardedAdHidden.AddListener([&](std::string id, engine::AdInfo) { reports.push_back("hidden " + id); });

    sdk.LoadRewardedAd("r");  // before the SDK is up: counted, not loaded
    EXPECT_EQ(sdk.rewarded("r")->loadRequests, 1);
    sdk.SetSdkKey("key");
    sdk.InitializeSdk();
    Frames(1);
    // The load asked for before the start is not made up for afterwards, so there is still nothing
    // to show.
    sdk.ShowRewardedAd("r");
    EXPECT_EQ(sdk.showingRewarded(), "") << "not loaded: nothing shown";
    sdk.LoadRewardedAd("r");
    sdk.LoadRewardedAd("r");  // already loading
    Frames(1);
    EXPECT_TRUE(sdk.IsRewardedAdReady("r"));
    sdk.ShowRewardedAd("r", "menu");
    EXPECT_EQ(sdk.showingRewarded(), "r");
    EXPECT_FALSE(sdk.IsRewardedAdReady("r")) << "a shown advert is used up";
    Frames(1);
    sdk.CloseRewardedAd();
    EXPECT_EQ(sdk.showingRewarded(), "");
    Frames(1);
    // Two load calls in a row gave a single "loaded", and the refused show left no trace.
    EXPECT_EQ(reports, (std::vector<std::string>{"loaded r", "paid r", "reward r", "hidden r"}));
    // Every call counts, whatever came of it: one before the start, one that loaded and one made
    // while loading.
    EXPECT_EQ(sdk.rewarded("r")->loadRequests, 3);
}

// One advert at a time: the next one, loaded while the first plays, waits for its close; a
// show asked meanwhile is refused without a report and leaves the loaded advert as it was.
TEST_F(AdNetworkTest, AdvertLoadedWhileAnotherPlaysWaitsForItsClose) {
    auto& sdk = AdNetwork::Instance();
    int paid = 0;
    sdk.RewardedAdRevenuePaid.AddListener([&](std::string, engine::AdInfo) { ++paid; });
    sdk.SetSdkKey("key");
    sdk.InitializeSdk();
    Frames(1);
    sdk.LoadRewardedAd("r");
    sdk.LoadRewardedAd("s");
    Frames(1);
    ASSERT_TRUE(sdk.ShowRewardedAd("r"));
    // Loads the unit that is on screen; its ready flag was used up by the show and is set again
    // while the first advert still plays.
    sdk.LoadRewardedAd("r");
    Frames(2);
    ASSERT_EQ(paid, 1);
    ASSERT_TRUE(sdk.rewarded("r")->ready) << "the next advert has loaded";
    // Covers both cases: "r" is playing and has its next advert loaded, "s" is loaded and was
    // never shown. The ready flag tells what is loaded, while IsRewardedAdReady also needs the
    // screen to be free.
    for (const char* unit : {"r", "s"}) {
        EXPECT_FALSE(sdk.IsRewardedAdReady(unit)) << unit;
        EXPECT_FALSE(sdk.ShowRewardedAd(unit)) << unit;
        EXPECT_TRUE(sdk.rewarded(unit)->ready) << unit << " is still loaded";
    }
    EXPECT_EQ(sdk.showingRewarded(), "r");
    // Gives a report wrongly queued by the refused shows time to arrive.
    Frames(2);
    EXPECT_EQ(paid, 1) << "a refused show reports nothing";

    sdk.CloseRewardedAd();
    // Ready in the same frame as the close, with no new load.
    EXPECT_TRUE(sdk.IsRewardedAdReady("r"));
    EXPECT_TRUE(sdk.ShowRewardedAd("s"));
    Frames(1);
    EXPECT_EQ(paid, 2);
}

TEST_F(AdNetworkTest, BannerColourChannelsAreClamped) {
    auto& sdk = AdNetwork::Instance();
    sdk.CreateBanner("b", engine::BannerPosition::BottomCenter);
    sdk.SetBannerBackgroundColor("b", engine::Color(30, 91, 48, 1));
    EXPECT_EQ(sdk.banners().at("b").background, engine::Color(1, 1, 1, 1)) << "unscaled channels are white";
    // Each channel is clamped by itself: -1 becomes 0, 2 becomes 1, and 0.5 and the alpha of 0.25
    // stay.
    sdk.SetBannerBackgroundColor("b", engine::Color(-1, 0.5f, 2, 0.25f));
    EXPECT_EQ(sdk.banners().at("b").background, engine::Color(0, 0.5f, 1, 0.25f));
    // Colouring a banner that was never created is ignored and must not add an entry for it.
    sdk.SetBannerBackgroundColor("missing", engine::Color(0, 0, 0, 1));
    EXPECT_EQ(sdk.banners().size(), 1u);
    // A reset network drops the reports it still owed.
    int loaded = 0;
    sdk.BannerLoaded.AddListener([&loaded](std::string, engine::AdInfo) { ++loaded; });
    AdNetwork::Reset();
    Frames(2);
    EXPECT_EQ(loaded, 0);
}
