/*
 * Records events directly, but runs its dependency check through the service queue. A check that
 * finds everything available sets the application handle and starts the recorder, so later lines
 * carry a configuration; with another status the caller is only told the result.
 */
#include "engine/services/EventAnalyticsService.h"

#include <memory>

#include "engine/services/ServiceQueue.h"

namespace engine {

const char* EventAnalyticsService::kFileName = "analytics-events.jsonl";

namespace {
std::unique_ptr<EventAnalyticsService> g_instance;
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

EventAnalyticsService& EventAnalyticsService::Instance() {
    if (!g_instance) g_instance = std::make_unique<EventAnalyticsService>();
    return *g_instance;
}

void EventAnalyticsService::Reset() { g_instance.reset(); }

void EventAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
    EventAnalyticsService* self = this;
    ServiceQueue::Post([self, answer = std::move(answer)] {
        // Tested before any member is touched, since the object behind the captured pointer may be
        // gone. The caller then gets no answer.
        if (g_instance.get() != self) return;  // a reset dropped the service that was asked
        // The status is read when the posted check runs, not when it was asked for, so a
        // SetNextStatus call made in between still counts.
        DependencyStatus status = self->_nextStatus;
        if (status == DependencyStatus::Available) {
            self->_app = 1;
            self->_recorder.Start({{"token", nullptr},
                                   {"environment", nullptr},
                                   {"logLevel", nullptr},
                                   {"tracking", true},
                                   {"dependencies", DependencyStatusName(status)}});
        }
        // The answer comes last, so the callback already sees a non-zero DefaultApp() and a
        // started recorder when the status is Available. It must hold a callable, because calling
        // an empty std::function throws.
        answer(status);
    });
}

void EventAnalyticsService::SetSessionTimeoutDuration(int seconds) {
    _sessionTimeout = seconds;
    _recorder.RecordObject("setSessionTimeout", "", {{"seconds", std::to_string(seconds)}});
}

void EventAnalyticsService::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    _recorder.Record("logEvent", name, parameters);
}

}  // namespace engine
