/*
 * Simulates an advert SDK with one lazily made instance that holds all state. Calls change flags
 * at once or post a closure through Later, and listeners hear of the outcome when the queue runs
 * it. A rewarded advert goes from loading to ready to showing, and closing it frees the screen for
 * the next. Initialisation has to be reported before a rewarded load is accepted.
 */
#include "engine/services/AdNetwork.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/services/ServiceQueue.h"

namespace engine {

namespace {
std::unique_ptr<AdNetwork> g_instance;

// A report for the network that asked; dropped when the network was reset meanwhile.
template <class Fn>
void Later(AdNetwork* self, Fn fn) {
    ServiceQueue::Post([self, fn = std::move(fn)]() mutable {
        if (g_instance.get() == self) fn();
    });
}

AdInfo InfoFor(const std::string& unitId, const std::string& placement = "") {
    AdInfo info;
    info.adUnitIdentifier = unitId;
    info.placement = placement;
    return info;
}
}  // namespace

AdNetwork& AdNetwork::Instance() {
    if (!g_instance) g_instance = std::make_unique<AdNetwork>();
    return *g_instance;
}

// The next Instance call builds a new network, so references taken before a reset must not be
// kept.
void AdNetwork::Reset() { g_instance.reset(); }

void AdNetwork::InitializeSdk() {
    if (_sdkKey.empty()) {
        Debug::LogWarning("Ad network: no SDK key set; not initialised");
        return;
    }
    Later(this, [this] {
        // Set only when the report runs: a rewarded load requested right after InitializeSdk is
        // still refused, and nothing retries it.
        _initialized = true;
        SdkInitialized.Invoke(SdkConfiguration{});
    });
}

void AdNetwork::SetHasUserConsent(bool consent) {
    _consent = consent;
    ++_consentCalls;
}

void AdNetwork::CreateBanner(const std::string& unitId, BannerPosition position) {
    Banner& b = _banners[unitId];
    b.position = position;
    // Creating a unit again moves and hides its banner but keeps the background colour.
    b.shown = false;
    Later(this, [this, unitId] {
        if (_banners.count(unitId)) BannerLoaded.Invoke(unitId, InfoFor(unitId));
    });
}

void AdNetwork::SetBannerBackgroundColor(const std::string& unitId, Color color) {
    auto it = _banners.find(unitId);
    if (it == _banners.end()) return;
    it->second.background = {Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), Clamp01(color.a)};
}

void AdNetwork::ShowBanner(const std::string& unitId) {
    if (auto it = _banners.find(unitId); it != _banners.end()) it->second.shown = true;
}

void AdNetwork::HideBanner(const std::string& unitId) {
    if (auto it = _banners.find(unitId); it != _banners.end()) it->second.shown = false;
}

void AdNetwork::LoadRewardedAd(const std::string& unitId) {
    Rewarded& r = _rewarded[unitId];
    // Counts refused and repeated requests too: three calls in a row once initialised give
    // loadRequests 3 but a single RewardedAdLoaded.
    ++r.loadRequests;
    if (!_initialized) {
        Debug::LogWarning("Ad network: rewarded advert \"" + unitId + "\" requested before the SDK is initialised");
        return;
    }
    if (r.loading || r.ready) return;
    r.loading = true;
    Later(this, [this, unitId] {
        Rewarded& done = _rewarded[unitId];
        if (!done.loading) return;
        done.loading = false;
        done.ready = true;
        RewardedAdLoaded.Invoke(unitId, InfoFor(unitId));
    });
}

bool AdNetwork::IsRewardedAdReady(const std::string& unitId) const {
    if (!_showing.empty()) return false;
    auto it = _rewarded.find(unitId);
    return it != _rewarded.end() && it->second.ready;
}

// The pointer leads into the map, whose entries stay put as others are added; it is good until the
// network is reset.
const AdNetwork::Rewarded* AdNetwork::rewarded(const std::string& unitId) const {
    auto it = _rewarded.find(unitId);
    return it == _rewarded.end() ? nullptr : &it->second;
}

bool AdNetwork::ShowRewardedAd(const std::string& unitId, const std::string& placement) {
    if (!IsRewardedAdReady(unitId)) {
        Debug::LogWarning("Ad network: rewarded advert \"" + unitId + "\" is not ready; nothing shown");
        return false;
    }
    // Showing uses up the loaded advert. The same unit can be loaded again while this one plays,
    // but IsRewardedAdReady stays false until the close.
    _rewarded[unitId].ready = false;
    _showing = unitId;
    _showingPlacement = placement;
    Later(this, [this, unitId, placement] {
        AdInfo info = InfoFor(unitId, placement);
        info.revenue = 0.01;
        RewardedAdRevenuePaid.Invoke(unitId, info);
    });
    return true;
}

void AdNetwork::CloseRewardedAd() {
    if (_showing.empty()) return;
    std::string unitId = _showing;
    std::string placement = _showingPlacement;
    // Cleared before the reports go out, so a listener can already show another advert; the
    // closure carries its own copies of unit and placement.
    _showing.clear();
    Later(this, [this, unitId, placement] {
        RewardedAdReceivedReward.Invoke(unitId, AdReward{}, InfoFor(unitId, placement));
        RewardedAdHidden.Invoke(unitId, InfoFor(unitId, placement));
    });
}

}  // namespace engine
