/*
 * Starts a dependency check for the event analytics service and reports events to it. The switch
 * lives in a state held by both the adapter and the pending answer, so a refusal that arrives
 * later makes LogEventWithParameters drop events from then on.
 */
#include "game/services/EventAnalyticsManager.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/services/EventAnalyticsService.h"

using engine::EventAnalyticsService;

EventAnalyticsManager::EventAnalyticsManager(bool isEnable) {
    // Set before Initialize, so this assignment cannot overwrite a refusal written by the answer.
    _state->isEnable = isEnable;
    if (isEnable) Initialize();
}

void EventAnalyticsManager::Initialize() {
    // The callback captures this copy rather than the adapter itself, which keeps the state alive
    // until the answer has come.
    std::shared_ptr<State> state = _state;
    EventAnalyticsService::Instance().CheckAndFixDependenciesAsync([state](engine::DependencyStatus status) {
        if (status == engine::DependencyStatus::Available) {
            auto& service = EventAnalyticsService::Instance();
            service.SetSessionTimeoutDuration(30 * 60);
            state->app = service.DefaultApp();
        } else {
            engine::Debug::LogWarning(std::string("Event analytics cannot run: ") +
                                      engine::DependencyStatusName(status));
            state->isEnable = false;
        }
    });
}

void EventAnalyticsManager::LogEventWithParameters(const std::string& actionGameStart,
                                                   const engine::AnalyticsParameters& parameters) {
    if (!_state->isEnable) {
        engine::Debug::Log("Event analytics is not enabled: \"" + actionGameStart + "\" not sent");
        return;
    }
    // A std::exception from the service ends in the log, so the code reporting the event carries
    // on.
    try {
        EventAnalyticsService::Instance().LogEvent(actionGameStart, parameters);
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("Event analytics: ") + e.what());
    }
}
