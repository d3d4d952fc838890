#pragma once
// The ad mediation SDK, simulated locally: no advert is fetched from anywhere. It keeps the SDK
// key, the initialisation, mute and user-consent flags, the banners (position, background
// colour, shown or hidden) and the rewarded adverts (loading, ready, on screen), and sends the
// SDK's reports on a later frame, on the main thread:
//   InitializeSdk            -> SdkInitialized
//   CreateBanner             -> BannerLoaded
//   LoadRewardedAd           -> RewardedAdLoaded (the advert is then ready)
//   ShowRewardedAd (ready)   -> RewardedAdRevenuePaid while it plays (one advert at a time)
//   CloseRewardedAd          -> RewardedAdReceivedReward, then RewardedAdHidden
// AdNetworkView draws the banner and the full-screen rewarded advert with its close button.
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string placement;
    double revenue = 0;
    std::string networkName = "Fenwatch local ads";
};

struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
};

enum class BannerPosition { TopCenter, BottomCenter };

class AdNetwork {
public:
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        Color background{0, 0, 0, 0};
        bool shown = false;
    };
    struct Rewarded {
        bool loading = false;
        bool ready = false;
        int loadRequests = 0;
    };

    static AdNetwork& Instance();
    // A fresh network: no key, nothing loaded, no listeners (tests, a new game).
    static void Reset();

    void SetSdkKey(const std::string& key) { _sdkKey = key; }
    const std::string& sdkKey() const { return _sdkKey; }
    // Needs a key; initialising twice reports twice.
    void InitializeSdk();
    bool IsInitialized() const { return _initialized; }
    void SetMuted(bool muted) { _muted = muted; }
    bool IsMuted() const { return _muted; }
    void SetHasUserConsent(bool consent);
    bool HasUserConsent() const { return _consent; }
    int consentCalls() const { return _consentCalls; }

    void CreateBanner(const std::string& unitId, BannerPosition position);
    // Channels are clamped into 0..1.
    void SetBannerBackgroundColor(const std::string& unitId, Color color);
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);
    const std::map<std::string, Banner>& banners() const { return _banners; }

    void LoadRewardedAd(const std::string& unitId);
    // Loaded and nothing on screen: an advert loaded while another plays waits for its close.
    bool IsRewardedAdReady(const std::string& unitId) const;
    // Whether the advert went on screen; a refused show changes and reports nothing.
    bool ShowRewardedAd(const std::string& unitId, const std::string& placement = "");
    // The close button of the advert on screen.
    void CloseRewardedAd();
    // The unit of the advert on screen, "" when none.
    const std::string& showingRewarded() const { return _showing; }
    const Rewarded* rewarded(const std::string& unitId) const;

    EventOf<SdkConfiguration> SdkInitialized;
    EventOf<std::string, AdInfo> BannerLoaded;
    EventOf<std::string, AdInfo> RewardedAdLoaded;
    EventOf<std::string, AdInfo> RewardedAdRevenuePaid;
    EventOf<std::string, AdReward, AdInfo> RewardedAdReceivedReward;
    EventOf<std::string, AdInfo> RewardedAdHidden;

private:
    std::string _sdkKey;
    bool _initialized = false;
    bool _muted = false;
    bool _consent = false;
    int _consentCalls = 0;
    std::map<std::string, Banner> _banners;
    std::map<std::string, Rewarded> _rewarded;
    std::string _showing;
    std::string _showingPlacement;
};

}  // namespace engine
