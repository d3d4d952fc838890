#pragma once
// The economy analytics service, recorded to "analytics-economy.jsonl" in the data folder:
// started with an app key, a tracking switch and a log level; custom events, level-ups,
// tutorial steps, currency accruals, payments and balances. Calls made before the start are
// recorded too, with no configuration.
#include <cstdint>
#include <map>

#include "engine/services/AnalyticsRecorder.h"

namespace engine {

class EconomyAnalyticsService {
public:
    enum class LogLevel { No, Error, Warning, Info, Debug };
    enum class AccrualType { Earned, Bought };

    static EconomyAnalyticsService& Instance();
    static void Reset();

    void Initialize(const std::string& appKey, bool trackingAvailable, LogLevel logLevel);
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters);
    void LevelUp(int level, const std::map<std::string, std::int64_t>& balance);
    void Tutorial(int step);
    void CurrencyAccrual(int amount, const std::string& currency, const std::string& source, AccrualType type);
    void VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType, int amount, int price,
                                const std::string& currency);
    void CurrentBalance(const std::map<std::string, std::int64_t>& balance);

    AnalyticsRecorder& recorder() { return _recorder; }
    static const char* kFileName;

private:
    AnalyticsRecorder _recorder{"economy", kFileName};
};

const char* LogLevelName(EconomyAnalyticsService::LogLevel level);

}  // namespace engine
