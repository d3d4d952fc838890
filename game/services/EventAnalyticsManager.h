#pragma once
// The event analytics adapter: made by the analytics manager at every tuning load with the
// tuning switch. Enabled, it asks the service to check its dependencies; an answer other than
// "available" (on a later frame) disables it for good. Events are passed on while enabled,
// those logged before the answer included; its own failures go to the debug log only.
#include <memory>
#include <string>

#include "engine/services/AnalyticsRecorder.h"

class EventAnalyticsManager {
public:
    explicit EventAnalyticsManager(bool isEnable);

    void Initialize();
    void LogEventWithParameters(const std::string& actionGameStart, const engine::AnalyticsParameters& parameters);
    bool enabled() const { return _state->isEnable; }

private:
    // Shared with the dependency answer, which may come after this adapter was replaced.
    struct State {
        bool isEnable = false;
        int app = 0;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};
