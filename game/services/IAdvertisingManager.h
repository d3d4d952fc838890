#pragma once
// What the advertising manager asks of an ad agent.
#include <string>

#include "game/services/AdUnit.h"

class IAdvertisingManager {
public:
    virtual ~IAdvertisingManager() = default;
    virtual void Initialize(const std::string& appID) = 0;
    virtual void RemoveAds() = 0;
    virtual void LoadBanner() = 0;
    virtual void RemoveBanner() = 0;
    virtual void ShowBanner(const std::string& unitID) = 0;
    virtual void ShowBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool ShowInterstitial() = 0;
    virtual void SendConsent(bool b) = 0;
    // Nothing when `source` is null.
    virtual void LoadRewarded(const AdUnit* source) = 0;
    virtual void ShowRewarded(AdUnitType source) = 0;
};
