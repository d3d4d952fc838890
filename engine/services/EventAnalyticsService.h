#pragma once
// The event analytics service, recorded to "analytics-events.jsonl" in the data folder. Before
// use the service checks its own runtime parts; the answer comes on a later frame (always
// "available" here). Events are recorded whether or not the check has answered.
#include <functional>

#include "engine/services/AnalyticsRecorder.h"

namespace engine {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

class EventAnalyticsService {
public:
    static EventAnalyticsService& Instance();
    static void Reset();

    // Answers on a later frame, on the main thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer);
    void SetSessionTimeoutDuration(int seconds);
    // The application handle the service runs under (non-zero once the check has answered).
    int DefaultApp() const { return _app; }
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters);

    AnalyticsRecorder& recorder() { return _recorder; }
    // What the next dependency check answers (tests).
    void SetNextStatus(DependencyStatus status) { _nextStatus = status; }

    static const char* kFileName;

private:
    AnalyticsRecorder _recorder{"event", kFileName};
    DependencyStatus _nextStatus = DependencyStatus::Available;
    int _app = 0;
    int _sessionTimeout = 0;
};

const char* DependencyStatusName(DependencyStatus status);

}  // namespace engine
