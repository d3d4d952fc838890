/*
 * Maps each economy call to a named record with its own set of parameters and hands it to the
 * service's recorder, which writes the line at once. Numbers are sent as text throughout, while
 * balances become nested objects. A single instance is made on first use and lives until Reset.
 */
#include "engine/services/EconomyAnalyticsService.h"

#include <memory>

namespace engine {

const char* EconomyAnalyticsService::kFileName = "analytics-economy.jsonl";

namespace {
std::unique_ptr<EconomyAnalyticsService> g_instance;

nlohmann::ordered_json BalanceJson(const std::map<std::string, std::int64_t>& balance) {
    nlohmann::ordered_json b = nlohmann::ordered_json::object();
    // The amount becomes text, so a 64-bit value such as 5000000000 reaches the file digit for
    // digit whatever number type a reader uses. The map yields names in sorted order, and an empty
    // balance gives an empty object.
    for (const auto& [name, amount] : balance) b[name] = std::to_string(amount);
    return b;
}
}  // namespace

const char* LogLevelName(EconomyAnalyticsService::LogLevel level) {
    switch (level) {
        case EconomyAnalyticsService::LogLevel::No: return "No";
        case EconomyAnalyticsService::LogLevel::Error: return "Error";
        case EconomyAnalyticsService::LogLevel::Warning: return "Warning";
        case EconomyAnalyticsService::LogLevel::Info: return "Info";
        case EconomyAnalyticsService::LogLevel::Debug: return "Debug";
    }
    // Reached only by a value outside the enumeration.
    return "No";
}

EconomyAnalyticsService& EconomyAnalyticsService::Instance() {
    if (!g_instance) g_instance = std::make_unique<EconomyAnalyticsService>();
    return *g_instance;
}

// Drops the instance together with its stored configuration. References from an earlier Instance()
// call are invalid after this.
void EconomyAnalyticsService::Reset() { g_instance.reset(); }

void EconomyAnalyticsService::Initialize(const std::string& appKey, bool trackingAvailable, LogLevel logLevel) {
    // The environment is not a setting here, but its key is kept with null, so the configuration
    // has the same four keys as the attribution service's.
    _recorder.Start({{"token", appKey},
                     {"environment", nullptr},
                     {"logLevel", LogLevelName(logLevel)},
                     {"tracking", trackingAvailable}});
}

void EconomyAnalyticsService::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // The only call here that carries an event name; the others pass an empty one, which the
    // recorder writes as null.
    _recorder.Record("customEvent", name, parameters);
}

void EconomyAnalyticsService::LevelUp(int level, const std::map<std::string, std::int64_t>& balance) {
    // Level 3 with 50 of "gold" gives {"level":"3","balance":{"gold":"50"}} as the parameters.
    _recorder.RecordObject("levelUp", "", {{"level", std::to_string(level)}, {"balance", BalanceJson(balance)}});
}

void EconomyAnalyticsService::Tutorial(int step) {
    _recorder.RecordObject("tutorial", "", {{"step", std::to_string(step)}});
}

void EconomyAnalyticsService::CurrencyAccrual(int amount, const std::string& currency, const std::string& source,
                                              AccrualType type) {
    // The amount is recorded as given, with no check for zero or negative values, and the accrual
    // type is written by name.
    _recorder.RecordObject("currencyAccrual", "",
                           {{"amount", std::to_string(amount)},
                            {"currency", currency},
                            {"source", source},
                            {"type", type == AccrualType::Earned ? "Earned" : "Bought"}});
}

void EconomyAnalyticsService::VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType,
                                                     int amount, int price, const std::string& currency) {
    _recorder.RecordObject("virtualCurrencyPayment", "",
                           {{"purchaseId", purchaseId},
                            {"purchaseType", purchaseType},
                            {"amount", std::to_string(amount)},
                            {"price", std::to_string(price)},
                            {"currency", currency}});
}

void EconomyAnalyticsService::CurrentBalance(const std::map<std::string, std::int64_t>& balance) {
    // The balance is nested under its own key, as in LevelUp, so a currency name cannot collide
    // with another parameter.
    _recorder.RecordObject("currentBalance", "", {{"balance", BalanceJson(balance)}});
}

}  // namespace engine
