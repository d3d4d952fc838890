#pragma once
// A handle to a time line of tweens: Append plays a tween after everything appended so far,
// Join plays it together with the last appended piece, AppendInterval waits, AppendCallback
// calls at that point. Tweens put into a sequence are driven by it alone (they no longer run
// on their own, and Tweens::Kill(target) does not reach them; kill the sequence). The whole
// sequence can have a start delay and a completion callback. Made by Tweens::NewSequence().
//
//   Tweens::NewSequence()
//       .Append(message->Fade(0, 0.5f))
//       .Append(back->Fade(0, 1.0f))
//       .OnComplete([this] { NextStep(2); });
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class TweenSequence {
public:
    TweenSequence() = default;
    explicit TweenSequence(std::shared_ptr<SequenceCore> core) : _core(std::move(core)) {}

    TweenSequence& Append(const Tween& tween);
    TweenSequence& Join(const Tween& tween);
    // At a given time of the sequence, whatever was appended before.
    TweenSequence& Insert(float atSeconds, const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> fn);
    TweenSequence& SetDelay(float seconds);
    TweenSequence& OnComplete(std::function<void()> fn);
    TweenSequence& SetTarget(const Object* target);

    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsComplete() const;
    float Duration() const;
    explicit operator bool() const { return static_cast<bool>(_core); }
    // The sequence as a plain tween handle (to append it into another sequence).
    Tween AsTween() const { return Tween(_core); }

private:
    void Place(double at, const Tween& tween);
    std::shared_ptr<SequenceCore> _core;
};

}  // namespace engine
