/*
 * Plays back queued answers in place of a network. FetchConfigs pairs the next answer with the
 * current frame and puts it in the pending queue; Poll or CompletePending takes it off again and
 * delivers it through Complete. Answers and fetches are matched purely by order, so an answer has
 * to be queued before the fetch that should receive it.
 */
#include "engine/services/RemoteConfigScriptedService.h"

#include "engine/core/Scene.h"

namespace engine {

namespace {
long CurrentFrame() {
    auto* scene = Scene::Current();
    return scene ? scene->time.frameCount : 0;
}
}  // namespace

void RemoteConfigScriptedService::QueueAnswer(ConfigOrigin origin, nlohmann::json values) {
    _answers.push_back({origin, std::move(values), ConfigRequestStatus::Success});
}

void RemoteConfigScriptedService::FetchConfigs(const nlohmann::json& userAttributes,
                                               const nlohmann::json& appAttributes) {
    ++_fetchCount;
    _lastUser = userAttributes;
    _lastApp = appAttributes;
    Answer answer;
    // An Answer starts out as Success, so the case of an empty queue has to be marked Failed
    // explicitly.
    answer.status = ConfigRequestStatus::Failed;
    if (!_answers.empty()) {
        answer = std::move(_answers.front());
        _answers.pop_front();
    }
    _pending.push_back({CurrentFrame(), std::move(answer)});
}

void RemoteConfigScriptedService::Deliver(Pending p) {
    if (p.answer.origin == ConfigOrigin::Default) {
        // Values queued with origin Default are ignored; the null pointer leaves the current
        // configuration as it was.
        Complete({p.answer.origin, p.answer.status}, nullptr);
    } else {
        RemoteConfig values(std::move(p.answer.values));
        Complete({p.answer.origin, p.answer.status}, &values);
    }
}

void RemoteConfigScriptedService::Poll() {
    // A fetch made in frame 10 is held back while the frame is still 10 and delivered by a Poll in
    // frame 11.
    const long frame = CurrentFrame();
    // Taken off the queue before delivery, so a failing listener cannot deliver it twice.
    while (!_pending.empty() && _pending.front().frame < frame) {
        Pending p = std::move(_pending.front());
        _pending.pop_front();
        Deliver(std::move(p));
    }
}

void RemoteConfigScriptedService::CompletePending() {
    // Runs until the queue is empty, so a fetch that a listener starts during delivery is
    // completed here as well.
    while (!_pending.empty()) {
        Pending p = std::move(_pending.front());
        _pending.pop_front();
        Deliver(std::move(p));
    }
}

}  // namespace engine
