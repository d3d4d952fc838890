/*
 * Runs the rewarded adverts and the banner on the shared AdNetwork. Initialize starts the SDK, and
 * its completion event subscribes the reward handlers, requests the first advert and creates the
 * banner. ShowRewarded stops game time once an advert is on screen, the revenue event grants the
 * reward through the GameManager, and the hidden event starts time again; both events request the
 * next advert.
 */
#include "game/services/MediationAgent.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"

using engine::AdNetwork;

void MediationAgent::Initialize(const std::string& appID) {
    // The revenue handler uses gm without a test, so the link is set before any event can arrive.
    SetGameManagerLink();
    auto& sdk = AdNetwork::Instance();
    // Removing first keeps a single subscription when Initialize runs again. The listener is in
    // place before InitializeSdk, so a prompt answer is not missed.
    sdk.SdkInitialized.RemoveListener(this, &MediationAgent::OnSdkInitializeComplete);
    sdk.SdkInitialized.AddListener(this, &MediationAgent::OnSdkInitializeComplete);
    // The list holds a copy: a later change to loadAdUnit reaches the lookups only at the next
    // Initialize.
    _units = {loadAdUnit};
    sdk.SetSdkKey(appID);
    sdk.InitializeSdk();
}

void MediationAgent::OnSdkInitializeComplete(engine::SdkConfiguration) {
    AdNetwork::Instance().SetMuted(true);
    InitRewarded();
    InitBaner();
}

void MediationAgent::InitRewarded() {
    engine::Debug::Log("Init rewarded");
    auto& sdk = AdNetwork::Instance();
    // A second start of the agent must not grant every reward twice.
    sdk.RewardedAdRevenuePaid.RemoveListener(this, &MediationAgent::OnRewardedAdRevenuePaidEvent);
    sdk.RewardedAdHidden.RemoveListener(this, &MediationAgent::OnRewardedAdHiddenEvent);
    sdk.RewardedAdReceivedReward.RemoveListener(this, &MediationAgent::OnRewardedAdReceivedRewardEvent);
    sdk.RewardedAdRevenuePaid.AddListener(this, &MediationAgent::OnRewardedAdRevenuePaidEvent);
    sdk.RewardedAdHidden.AddListener(this, &MediationAgent::OnRewardedAdHiddenEvent);
    sdk.RewardedAdReceivedReward.AddListener(this, &MediationAgent::OnRewardedAdReceivedRewardEvent);
    LoadRewarded(&loadAdUnit);
}

// Creates and colours the banner but does not ask for it to be shown; that is left to ShowBanner.
void MediationAgent::InitBaner() {
    engine::Debug::Log("Load Banner " + _bannerAdUnit.androidUnitID);
    auto& sdk = AdNetwork::Instance();
    sdk.CreateBanner(_bannerAdUnit.androidUnitID, engine::BannerPosition::BottomCenter);
    sdk.SetBannerBackgroundColor(_bannerAdUnit.androidUnitID, kBannerColor);
    sdk.BannerLoaded.RemoveListener(this, &MediationAgent::OnBannerAdLoadedEvent);
    sdk.BannerLoaded.AddListener(this, &MediationAgent::OnBannerAdLoadedEvent);
}

void MediationAgent::RemoveAds() { throw std::logic_error("MediationAgent::RemoveAds is not implemented"); }
void MediationAgent::LoadInterstitial() {
    throw std::logic_error("MediationAgent::LoadInterstitial is not implemented");
}
bool MediationAgent::ShowInterstitial() {
    throw std::logic_error("MediationAgent::ShowInterstitial is not implemented");
}

void MediationAgent::RemoveBanner() { AdNetwork::Instance().HideBanner(_bannerAdUnit.androidUnitID); }
void MediationAgent::RemoveBanner(const std::string& bannerAdUnitId) {
    AdNetwork::Instance().HideBanner(bannerAdUnitId);
}
void MediationAgent::ShowBanner(const std::string& bannerAdUnitId) { AdNetwork::Instance().ShowBanner(bannerAdUnitId); }
void MediationAgent::ShowBanner() { AdNetwork::Instance().ShowBanner(_bannerAdUnit.androidUnitID); }

void MediationAgent::SendConsent(bool b) { AdNetwork::Instance().SetHasUserConsent(b); }

void MediationAgent::LoadRewarded(const AdUnit* source) {
    // Lets callers pass a failed GetUnitByID lookup straight in.
    if (!source) return;
    AdNetwork::Instance().LoadRewardedAd(source->androidUnitID);
}

// The first unit of that type wins. The pointer leads into _units, so it must not be kept across
// an Initialize, which replaces the list.
const AdUnit* MediationAgent::GetUnitByType(AdUnitType type) const {
    for (const auto& u : _units)
        if (u.type == type) return &u;
    return nullptr;
}

const AdUnit* MediationAgent::GetUnitByID(const std::string& id) const {
    for (const auto& u : _units)
        if (u.androidUnitID == id) return &u;
    return nullptr;
}

void MediationAgent::ShowRewarded(AdUnitType source) {
    const AdUnit* unit = GetUnitByType(source);
    if (!unit) {
        engine::Debug::LogWarning("No rewarded advert unit for that reward; nothing shown");
        return;
    }
    auto& sdk = AdNetwork::Instance();
    // An advert that is not ready is only requested: nothing is shown, time keeps running, and the
    // caller has to ask again later.
    if (!sdk.IsRewardedAdReady(unit->androidUnitID)) {
        LoadRewarded(unit);
        return;
    }
    // Only an advert that went on screen stops the game and is reported.
    if (!sdk.ShowRewardedAd(unit->androidUnitID)) return;
    // Time stays at 0 until OnRewardedAdHiddenEvent. Stopping it before the result is known would
    // leave the game frozen when ShowRewardedAd returns false, since that path does not restore
    // it.
    engine::Time::SetTimeScale(0);
    if (GameManager::instance && GameManager::instance->analyticsManager)
        GameManager::instance->analyticsManager->ShowRewarded(source);
}

// The reward is granted here and not in OnRewardedAdReceivedRewardEvent, which is empty; granting
// in both would pay twice for one advert.
void MediationAgent::OnRewardedAdRevenuePaidEvent(std::string, engine::AdInfo info) {
    engine::Debug::Log("============ OnRewardedAdRevenuePaidEvent for " + info.adUnitIdentifier);
    const AdUnit* unit = GetUnitByID(info.adUnitIdentifier);
    if (!unit) {
        engine::Debug::LogWarning("Revenue report for an unknown advert unit \"" + info.adUnitIdentifier + "\"");
        return;
    }
    // Copied: the reward may restart the agent, which replaces _units.
    const AdUnit paid = *unit;
    gm->GetReward(paid.type);
    // Looked up again by id because `unit` may point into a replaced list; if the id has gone, the
    // null makes LoadRewarded do nothing.
    LoadRewarded(GetUnitByID(paid.androidUnitID));
}

void MediationAgent::OnRewardedAdHiddenEvent(std::string, engine::AdInfo info) {
    // Time resumes before the lookup, so an unknown unit id cannot keep the game stopped. The
    // scale becomes 1, whatever it was before the advert.
    engine::Time::SetTimeScale(1);
    LoadRewarded(GetUnitByID(info.adUnitIdentifier));
}

void MediationAgent::OnRewardedAdReceivedRewardEvent(std::string, engine::AdReward, engine::AdInfo) {}

void MediationAgent::OnBannerAdLoadedEvent(std::string adUnitId, engine::AdInfo) {
    engine::Debug::Log("Banner " + adUnitId + " is loaded");
}
