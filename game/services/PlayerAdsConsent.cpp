/*
 * Records the player's answer about adverts and forwards it to the advertising manager when one
 * can be reached. The tracking-permission methods only write to the log and change no state.
 */
#include "game/services/PlayerAdsConsent.h"

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/BaseKey.h"
#include "game/core/GameManager.h"
#include "game/services/AdvertisingManager.h"

void PlayerAdsConsent::Initialize() { SetGameManagerLink(); }

void PlayerAdsConsent::SetConsent(bool b) {
    // The answer is kept even before the advertising manager has started.
    GameManager* g = gm ? gm.get() : GameManager::instance;
    // When no advertising manager can be reached the forward is skipped, and the stored value
    // below is the only record of the answer.
    if (g && g->ads) g->ads->SetConsent(b);
    engine::PlayerPrefs::SetInt(BaseKey::_SettingsAdsConsent, b ? 1 : 0);
}

void PlayerAdsConsent::GetIOSConsent() {
    engine::Debug::Log("App Tracking Transparency status not read: this platform is not iOS");
}

void PlayerAdsConsent::RequestAuthorizationTracking() {
    engine::Debug::LogWarning("App Tracking Transparency dialog requested, but this platform is not iOS");
}
