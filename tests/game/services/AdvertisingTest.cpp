#include "ServicesFixture.h"
#include "engine/core/Time.h"
#include "game/services/AdsBannerController.h"
#include "game/services/MediationAgent.h"

using engine::AdNetwork;
using engine::PlayerPrefs;

namespace {
class AdvertisingTest : public ServicesFixture {
protected:
    // The agent container as the scene sets it up, adverts on in the tuning values.
    void SetUp() override {
        // Must run first: gmObject, ads, the scene and the open preference store used below all
        // come from the fixture.
        ServicesFixture::SetUp();
        PlayerPrefs::SetInt("_isAdsEnabled", 1);
        // Read again because the fixture read the tuning values before this key was stored;
        // without it the switch would not reach them.
        RemoteConfigManager::ReadLocalRemoteSettings();
        ads->app_id_and = "sdk-key";
        ads->playerConsent = gmObject->AddComponent<PlayerAdsConsent>();
        auto* container = scene->CreateObject("AdsAgent");
        agent = container->AddComponent<MediationAgent>();
        // The tests look the units up by the last id, "rewarded" and "banner", not by the ios
        // ones.
        agent->loadAdUnit = {AdUnitType::LOAD, "ios-rewarded", "rewarded"};
        agent->_bannerAdUnit = {AdUnitType::LOAD, "ios-banner", "banner"};
        ads->AdsAgentContainer = container;
        analytics->Initialize();
    }
    // Not owned: it belongs to its container in the fixture's scene and dangles once TearDown
    // resets that scene.
    MediationAgent* agent = nullptr;
};
}  // namespace

TEST_F(AdvertisingTest, OfflineSwitchesAdvertsOffAndForwardsNothing) {
    remote->SetReachable(false);
    // Set beforehand so that the false below has to come from Initialize.
    ads->isAd = true;
    ads->Initialize();
    EXPECT_FALSE(ads->isAd);
    EXPECT_EQ(ads->agent(), nullptr);
    EXPECT_EQ(gm->eventManager->GameDataUpdate.ListenerCount(), 0u);
    ads->ShowRewarded(AdUnitType::LOAD);
    Frames(3);
    EXPECT_EQ(AdNetwork::Instance().rewarded("rewarded"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdvertisingTest, AdvertsSwitchedOffFindTheAgentButDoNotStartIt) {
    PlayerPrefs::SetInt("_isAdsEnabled", 0);
    // SetUp has already read the value 1, so the changed key counts only after another read.
    RemoteConfigManager::ReadLocalRemoteSettings();
    ads->Initialize();
    EXPECT_FALSE(ads->isAd);
    EXPECT_EQ(ads->agent(), agent);
    EXPECT_TRUE(engine::Debug::Contains("Agent is MediationAgent"));
    Frames(3);
    EXPECT_EQ(AdNetwork::Instance().sdkKey(), "");
    EXPECT_FALSE(AdNetwork::Instance().IsInitialized());
}

// Started, the agent mutes the SDK, loads the video and creates the green banner, unshown.
TEST_F(AdvertisingTest, SdkReadyLoadsTheVideoAndCreatesTheBanner) {
    ads->Initialize();
    EXPECT_TRUE(ads->isAd);
    EXPECT_EQ(AdNetwork::Instance().sdkKey(), "sdk-key");
    // The key is there right after Initialize; the mute, the video and the banner are checked only
    // after these frames.
    Frames(3);
    auto& sdk = AdNetwork::Instance();
    EXPECT_TRUE(sdk.IsMuted());
    EXPECT_TRUE(sdk.IsRewardedAdReady("rewarded"));
    ASSERT_EQ(sdk.banners().count("banner"), 1u);
    const auto& banner = sdk.banners().at("banner");
    EXPECT_EQ(banner.position, engine::BannerPosition::BottomCenter);
    EXPECT_NEAR(banner.background.r, 30 / 255.0f, 1e-6);
    EXPECT_NEAR(banner.background.g, 91 / 255.0f, 1e-6);
    EXPECT_NEAR(banner.background.b, 48 / 255.0f, 1e-6);
    EXPECT_EQ(banner.background.a, 1.0f);
    EXPECT_FALSE(banner.shown);
    EXPECT_TRUE(engine::Debug::Contains("Banner banner is loaded"));
    // The game-wide data update hides the banner through the agent; raising the banner-removal
    // event changes nothing.
    sdk.ShowBanner("banner");
    // The banner has just been shown by hand, so finding it hidden afterwards is the work of this
    // event and not its initial state.
    gm->eventManager->GameDataUpdate.Invoke();
    EXPECT_FALSE(sdk.banners().at("banner").shown);
}

// The consent answer is stored with or without an agent, and reaches the SDK through one.
TEST_F(AdvertisingTest, ConsentIsStoredWithAndWithoutAnAgent) {
    struct Case {
        const char* name;
        bool withAgent;
        bool answer;
    };
    const Case cases[] = {{"agreed, no agent", false, true},
                          {"refused, no agent", false, false},
                          {"agreed, agent", true, true},
                          {"refused, agent", true, false}};
    // The cases without an agent come first, since nothing in the loop takes the agent away again
    // once Initialize has found it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdNetwork::Reset();
        if (c.withAgent) ads->Initialize();
        // Counted after Initialize, so a consent call made while starting is not mistaken for the
        // answer's own.
        const int callsBefore = AdNetwork::Instance().consentCalls();
        ads->playerConsent->ReturnDialogResult(c.answer);
        // The default of -1 tells a missing key from a stored refusal, which is 0.
        EXPECT_EQ(PlayerPrefs::GetInt("_SettingsAdsConsent", -1), c.answer ? 1 : 0);
        EXPECT_EQ(AdNetwork::Instance().consentCalls(), callsBefore + (c.withAgent ? 1 : 0));
        if (c.withAgent) {
            EXPECT_EQ(AdNetwork::Instance().HasUserConsent(), c.answer);
        }
    }
    // Switching the stored answer: nothing stored counts as refused.
    PlayerPrefs::DeleteKey("_SettingsAdsConsent");
    // Relies on the agent started by the last case. The missing key reads as refused, so the first
    // change stores 1 and the second 0.
    ads->ChangeConsent();
    EXPECT_EQ(PlayerPrefs::GetInt("_SettingsAdsConsent", -1), 1);
    EXPECT_TRUE(AdNetwork::Instance().HasUserConsent());
    ads->ChangeConsent();
    EXPECT_EQ(PlayerPrefs::GetInt("_SettingsAdsConsent", -1), 0);
    EXPECT_FALSE(AdNetwork::Instance().HasUserConsent());
}

TEST_F(AdvertisingTest, BannerRemovalEventChangesNothing) {
    auto* slot = gmObject->AddComponent<AdsBannerController>();
    // Called by hand because gmObject is inactive; the listener count then proves the event below
    // reaches someone.
    slot->Awake();
    EXPECT_EQ(gm->eventManager->RemoveBannerEvent.ListenerCount(), 1u);
    gm->eventManager->RemoveBannerEvent.Invoke();
    EXPECT_TRUE(AdNetwork::Instance().banners().empty());
}

// The agent's interstitial and remove-ads operations are not built.
TEST_F(AdvertisingTest, InterstitialsFailAsNotImplemented) {
    // Called on the agent directly, with no Initialize before, so the throw does not depend on a
    // started SDK.
    EXPECT_THROW(agent->LoadInterstitial(), std::logic_error);
    EXPECT_THROW(agent->ShowInterstitial(), std::logic_error);
    EXPECT_THROW(agent->RemoveAds(), std::logic_error);
}
