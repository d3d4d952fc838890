#pragma once
// The ad agent over the ad mediation SDK (engine::AdNetwork). Started with the SDK key, it
// waits for the SDK; once ready it mutes adverts, loads the rewarded video and creates the
// banner at the bottom centre on the game's green (no one asks to show it). A rewarded request
// shows the video when one is ready (the game's time stands still while it plays, and the
// analytics manager hears of it), else only asks for a load. The revenue report grants the
// reward through GameManager::GetReward and loads the next video; the hidden report sets the
// time scale back to 1 and loads again. Sits on the agent container object of the scene.
#include <string>
#include <vector>

#include "engine/services/AdNetwork.h"
#include "game/core/GameComponent.h"
#include "game/services/IAdvertisingManager.h"

class MediationAgent : public GameComponent, public IAdvertisingManager {
public:
    bool isRewarded = true;
    // Scene values.
    AdUnit loadAdUnit;
    AdUnit _bannerAdUnit;

    void Initialize(const std::string& appID) override;
    void RemoveAds() override;
    void LoadBanner() override {}
    void RemoveBanner() override;
    void RemoveBanner(const std::string& bannerAdUnitId);
    void ShowBanner(const std::string& bannerAdUnitId) override;
    void ShowBanner() override;
    void LoadInterstitial() override;
    bool ShowInterstitial() override;
    void SendConsent(bool b) override;
    void LoadRewarded(const AdUnit* source) override;
    void ShowRewarded(AdUnitType source) override;

    void OnSdkInitializeComplete(engine::SdkConfiguration configuration);

    // The banner's background: the game's green.
    static constexpr engine::Color kBannerColor{30 / 255.0f, 91 / 255.0f, 48 / 255.0f, 1};

private:
    void InitRewarded();
    void InitBaner();
    const AdUnit* GetUnitByType(AdUnitType type) const;
    const AdUnit* GetUnitByID(const std::string& id) const;
    void OnRewardedAdRevenuePaidEvent(std::string adUnitId, engine::AdInfo info);
    void OnRewardedAdHiddenEvent(std::string adUnitId, engine::AdInfo info);
    void OnRewardedAdReceivedRewardEvent(std::string adUnitId, engine::AdReward reward, engine::AdInfo info);
    void OnBannerAdLoadedEvent(std::string adUnitId, engine::AdInfo info);

    std::vector<AdUnit> _units;
};
