#pragma once
// A remote-configuration service driven by hand, for tests and scripted runs: reachability is a
// switch, each fetch takes the next queued answer (origin Default when none is queued) and
// completes at the first Poll of a later frame, or at CompletePending.
#include <deque>
#include <optional>

#include "engine/services/RemoteConfigService.h"

namespace engine {

class RemoteConfigScriptedService : public RemoteConfigService {
public:
    struct Answer {
        ConfigOrigin origin = ConfigOrigin::Default;
        nlohmann::json values = nlohmann::json::object();
        ConfigRequestStatus status = ConfigRequestStatus::Success;
    };

    void SetReachable(bool reachable) { _reachable = reachable; }
    // The answer to a later fetch, in queue order.
    void QueueAnswer(ConfigOrigin origin, nlohmann::json values = nlohmann::json::object());
    void QueueAnswer(Answer answer) { _answers.push_back(std::move(answer)); }
    // Completes every started fetch now, whatever the frame.
    void CompletePending();

    int fetchCount() const { return _fetchCount; }
    int pendingCount() const { return static_cast<int>(_pending.size()); }
    const nlohmann::json& lastUserAttributes() const { return _lastUser; }
    const nlohmann::json& lastAppAttributes() const { return _lastApp; }

    bool IsInternetReachable() const override { return _reachable; }
    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;
    void Poll() override;

private:
    struct Pending {
        long frame;
        Answer answer;
    };
    void Deliver(Pending p);
    bool _reachable = true;
    std::deque<Answer> _answers;
    std::deque<Pending> _pending;
    int _fetchCount = 0;
    nlohmann::json _lastUser, _lastApp;
};

}  // namespace engine
