#pragma once
// A handle to a running tween: set its easing, start delay and completion callback right after
// making it (all chainable), kill it, ask whether it still runs. Copies share the same tween;
// an empty handle ignores every call. Made by the Tweens factory:
//
//   Tweens::LocalMoveY(panel, -150, 0.2f);                       // out-quad, the default
//   Tweens::Move(hero, target, 0.4f).SetEase(Ease::Linear);
//   group->Fade(0, 0.2f).OnComplete([this] { gameObject->SetActive(false); });
#include <functional>
#include <memory>

#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // Seconds of scaled time before the tween starts (its start value is taken then).
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> fn);
    // The object that Tweens::Kill(target) matches; factories set it to what they move.
    Tween& SetTarget(const Object* target);

    // Stops the tween where it is; with complete, jumps to its end and runs the completion.
    void Kill(bool complete = false);
    // Neither complete nor killed (nor its target destroyed).
    bool IsActive() const;
    bool IsComplete() const;
    float Duration() const;
    explicit operator bool() const { return static_cast<bool>(_core); }
    const std::shared_ptr<TweenCore>& core() const { return _core; }

private:
    std::shared_ptr<TweenCore> _core;
};

}  // namespace engine
