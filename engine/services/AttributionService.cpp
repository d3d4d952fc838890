/*
 * Holds one lazily created service whose calls are turned into JSON objects and passed to its own
 * recorder. Start stores the configuration there, and TrackEvent lines repeat it from then on.
 */
#include "engine/services/AttributionService.h"

#include <memory>

namespace engine {

const char* AttributionService::kFileName = "analytics-attribution.jsonl";

namespace {
std::unique_ptr<AttributionService> g_instance;

const char* LevelName(AttributionService::LogLevel level) {
    switch (level) {
        case AttributionService::LogLevel::Verbose: return "Verbose";
        case AttributionService::LogLevel::Debug: return "Debug";
        case AttributionService::LogLevel::Info: return "Info";
        case AttributionService::LogLevel::Warn: return "Warn";
        case AttributionService::LogLevel::Error: return "Error";
        case AttributionService::LogLevel::Suppress: return "Suppress";
    }
    // Reached only by a value outside the enumeration; it is then reported as the default level.
    return "Info";
}
}  // namespace

AttributionService& AttributionService::Instance() {
    if (!g_instance) g_instance = std::make_unique<AttributionService>();
    return *g_instance;
}

// Destroys the service, so references taken from Instance() earlier must not be used afterwards.
// The next Instance() makes a new one that is not started.
void AttributionService::Reset() { g_instance.reset(); }

void AttributionService::Start(const Config& config) {
    _recorder.Start({{"token", config.appToken},
                     {"environment", config.environment == Environment::Sandbox ? "sandbox" : "production"},
                     {"logLevel", LevelName(config.logLevel)},
                     {"tracking", true}});
}

void AttributionService::TrackEvent(const std::string& eventToken) {
    _recorder.RecordObject("trackEvent", "", {{"eventToken", eventToken}});
}

}  // namespace engine
