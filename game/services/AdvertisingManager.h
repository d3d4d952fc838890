#pragma once
// The facade of the ad layer that the rest of the game talks to. Initialize (which nothing in
// the start-up chain calls) finds the ad agent on the agent container, reads the advert switch
// and frequency from the tuning values and starts the agent when adverts are on; offline it
// only switches adverts off. Until then every forwarded request does nothing. It also stores
// the player's consent answer, with or without an agent.
#include <string>

#include "engine/core/Object.h"
#include "game/core/GameComponent.h"
#include "game/core/GameManager.h"

class IAdvertisingManager;
class PlayerAdsConsent;
namespace engine {
class GameObject;
}

class AdvertisingManager : public GameComponent {
public:
    // Adverts are on: the rewarded-offer dialog enables its video button by it.
    bool isAd = false;
    // Scene values.
    engine::GameObject* AdsAgentContainer = nullptr;
    std::string app_id_ios;
    std::string app_id_and;
    engine::Ref<PlayerAdsConsent> playerConsent;

    void Initialize();
    void ShowRewarded(AdUnitType adUnit);
    void SetConsent(bool b);
    void ChangeConsent();
    void RemoveBanner() { OnRemoveBanners(); }
    void OnOrientationChange() { InitializeAds(); }
    void AppTrackingRequest() {}
    void RefreshSoundSettings() {}
    void ShowBanner() {}
    void OnDestroy() override;

    // The agent found by Initialize, or null.
    IAdvertisingManager* agent() const;

private:
    void OnRemoveBanners();
    void InitializeAds();
    void RequestAndLoadInterstitialAd();
    bool ShowInterstitialAd();
    void UpdateUI() {}

    int _adFrequency = 0;
    IAdvertisingManager* AdsAgent = nullptr;
    engine::Ref<engine::Component> _agentComponent;  // tells whether AdsAgent still lives
    AdUnitType currentAdUnitType = AdUnitType::LOAD;
};
