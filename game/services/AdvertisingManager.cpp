/*
 * Passes advert requests to the one ad agent that Initialize finds, and keeps the consent answer
 * in the preferences. Each forwarding method asks agent() first, so a missing or destroyed agent
 * turns the request into nothing. Initialize has to run while online before a request can have an
 * effect; the tuning switch then decides whether the agent is started.
 */
#include "game/services/AdvertisingManager.h"

#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/BaseKey.h"
#include "game/core/EventManager.h"
#include "game/services/IAdvertisingManager.h"
#include "game/services/MediationAgent.h"
#include "game/services/PlayerAdsConsent.h"
#include "game/tuning/RemoteConfigManager.h"

// AdsAgent is a raw pointer and can't tell that its object was destroyed; the component reference
// set beside it can, so the two must be assigned together.
IAdvertisingManager* AdvertisingManager::agent() const { return _agentComponent ? AdsAgent : nullptr; }

void AdvertisingManager::Initialize() {
    // This exit comes before the event subscription and the agent search, so going online later
    // needs another Initialize call.
    if (!RemoteConfigManager::IsInternetReachable()) {
        isAd = false;
        return;
    }
    SetGameManagerLink();
    if (gm->eventManager) {
        // Removing first keeps a repeated Initialize from subscribing twice, which would run
        // OnRemoveBanners twice per update.
        gm->eventManager->GameDataUpdate.RemoveListener(this, &AdvertisingManager::OnRemoveBanners);
        gm->eventManager->GameDataUpdate.AddListener(this, &AdvertisingManager::OnRemoveBanners);
    }
    if (playerConsent) playerConsent->Initialize();
    MediationAgent* found = AdsAgentContainer ? AdsAgentContainer->GetComponent<MediationAgent>() : nullptr;
    if (!found) {
        // Without an agent adverts stay off; every request keeps doing nothing.
        engine::Debug::LogWarning("Agent is missing: the agent container carries no ad agent; adverts stay off");
        isAd = false;
        return;
    }
    AdsAgent = found;
    _agentComponent = found;
    engine::Debug::Log("Agent is MediationAgent");
    isAd = RemoteConfigManager::GetAdsEnabled();
    _adFrequency = RemoteConfigManager::GetAdsFrequency();
    if (isAd) InitializeAds();
}

// Initialize may have left before linking gm, hence both tests.
void AdvertisingManager::OnDestroy() {
    if (gm && gm->eventManager)
        gm->eventManager->GameDataUpdate.RemoveListener(this, &AdvertisingManager::OnRemoveBanners);
}

void AdvertisingManager::InitializeAds() {
    if (auto* a = agent()) a->Initialize(app_id_and);
}

void AdvertisingManager::ShowRewarded(AdUnitType adUnit) {
    if (auto* a = agent()) a->ShowRewarded(adUnit);
}

void AdvertisingManager::SetConsent(bool b) {
    if (auto* a = agent()) a->SendConsent(b);
    engine::PlayerPrefs::SetInt(BaseKey::_SettingsAdsConsent, b ? 1 : 0);
}

// A missing answer reads as 0, so the first toggle stores 1 and sends true; the next stores 0 and
// sends false.
void AdvertisingManager::ChangeConsent() {
    const bool now = engine::PlayerPrefs::GetInt(BaseKey::_SettingsAdsConsent, 0) == 1;
    engine::PlayerPrefs::SetInt(BaseKey::_SettingsAdsConsent, now ? 0 : 1);
    if (auto* a = agent()) a->SendConsent(!now);
}

void AdvertisingManager::OnRemoveBanners() {
    if (auto* a = agent()) a->RemoveBanner();
}

void AdvertisingManager::RequestAndLoadInterstitialAd() {
    if (auto* a = agent()) a->LoadInterstitial();
}

// False also stands for having no agent to ask.
bool AdvertisingManager::ShowInterstitialAd() {
    auto* a = agent();
    return a ? a->ShowInterstitial() : false;
}
