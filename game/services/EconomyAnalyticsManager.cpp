/*
 * Passes the game's economy figures to the economy analytics service, which the constructor starts
 * when the adapter is enabled. That start reads the consent link through the advertising manager,
 * so the GameManager must already have one linked when this adapter is made. Custom events are
 * filtered by the enabled switch, coin movements by their amount.
 */
#include "game/services/EconomyAnalyticsManager.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "game/core/GameManager.h"
#include "game/services/AdvertisingManager.h"

using engine::EconomyAnalyticsService;

EconomyAnalyticsManager::EconomyAnalyticsManager(bool isEnabled, std::string token)
    : _gm(GameManager::instance), _isEnabled(isEnabled), _token(std::move(token)) {
    if (_isEnabled) Initialize();
}

void EconomyAnalyticsManager::Initialize() {
    // Both checks run inside the constructor, so a throw leaves the caller with no adapter at all
    // rather than a half-started one.
    if (!_gm) throw std::runtime_error("no GameManager");
    if (!_gm->ads) throw std::runtime_error("no advertising manager linked");
    // Tracking follows whether a consent component is linked, not the player's answer.
    const bool tracking = static_cast<bool>(_gm->ads->playerConsent);
    EconomyAnalyticsService::Instance().Initialize(_token, tracking, EconomyAnalyticsService::LogLevel::No);
}

void EconomyAnalyticsManager::SendCustomEvent(const std::string& eventName,
                                              const engine::AnalyticsParameters& parameters) {
    if (!_isEnabled) return;
    EconomyAnalyticsService::Instance().CustomEvent(eventName, parameters);
}

void EconomyAnalyticsManager::LevelUP(int level) { EconomyAnalyticsService::Instance().LevelUp(level, {}); }

void EconomyAnalyticsManager::Tutorial(int i) { EconomyAnalyticsService::Instance().Tutorial(i); }

void EconomyAnalyticsManager::CurrencyAccrual(int coins, const std::string& source,
                                              EconomyAnalyticsService::AccrualType type) {
    // Zero and negative amounts are dropped; 1 coin is the smallest accrual reported.
    if (coins <= 0) return;
    EconomyAnalyticsService::Instance().CurrencyAccrual(coins, "Coins", source, type);
}

void EconomyAnalyticsManager::VirtualCurrencyPayment(int coins, const std::string& source) {
    if (coins <= 0) return;
    // The id is drawn afresh for each payment and not remembered, so two payments can share one.
    const std::string id = std::to_string(engine::Random::Range(0, 100000000));
    EconomyAnalyticsService::Instance().VirtualCurrencyPayment(id, source, 1, coins, "coins");
}

void EconomyAnalyticsManager::Balance(int coins) {
    EconomyAnalyticsService::Instance().CurrentBalance({{"Coins", coins}});
}
