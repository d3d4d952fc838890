#pragma once
// The attribution service, recorded to "analytics-attribution.jsonl" in the data folder: started
// with an app token, an environment (sandbox or production) and a log level; events are tracked
// by their token.
#include "engine/services/AnalyticsRecorder.h"

namespace engine {

class AttributionService {
public:
    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Suppress };
    struct Config {
        std::string appToken;
        Environment environment = Environment::Production;
        LogLevel logLevel = LogLevel::Info;
    };

    static AttributionService& Instance();
    static void Reset();

    void Start(const Config& config);
    void TrackEvent(const std::string& eventToken);

    AnalyticsRecorder& recorder() { return _recorder; }
    static const char* kFileName;

private:
    AnalyticsRecorder _recorder{"attribution", kFileName};
};

}  // namespace engine
