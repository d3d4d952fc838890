#pragma once
// The economy analytics adapter: made by the analytics manager at every tuning load with the
// tuning switch and the app token. Enabled, it starts the service with tracking on exactly when
// the advertising manager has a consent component linked, and passes custom events on;
// disabled, it drops them. Level-ups and tutorial steps are reported either way. Failures are
// not caught here: they reach the analytics manager.
#include <string>

#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/EconomyAnalyticsService.h"

class GameManager;

class EconomyAnalyticsManager {
public:
    EconomyAnalyticsManager(bool isEnabled, std::string token);

    void SendCustomEvent(const std::string& eventName, const engine::AnalyticsParameters& parameters);
    void LevelUP(int level);
    void Tutorial(int i);
    void CurrencyAccrual(int coins, const std::string& source, engine::EconomyAnalyticsService::AccrualType type);
    void VirtualCurrencyPayment(int coins, const std::string& source);
    void Balance(int coins);

private:
    void Initialize();
    GameManager* const _gm;
    bool _isEnabled = false;
    std::string _token;
};
