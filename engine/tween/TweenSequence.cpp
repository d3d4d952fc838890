/*
 * Lays out tweens, gaps and callbacks as timed items in a shared SequenceCore. Append, Join and
 * Insert differ just in the start time they pass to Place. Two fields carry the layout: length is
 * where the next Append goes, and lastStart is where the next Join goes.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>

namespace engine {

void TweenSequence::Place(double at, const Tween& tween) {
    auto& t = tween.core();
    // Refuses empty handles, the sequence itself and tweens that have started or finished; the
    // time line then stays as it was.
    if (!_core || !t || t.get() == _core.get() || t->started || t->Finished()) return;
    t->nested = true;
    SequenceCore::Item it;
    it.at = at;
    it.tween = t;
    _core->items.push_back(std::move(it));
    _core->lastStart = at;
    // With length 2, appending 0.5 s gives 2.5; joining 1 s at lastStart 2 then gives max(2.5, 3)
    // = 3.
    _core->length = std::max(_core->length, at + t->TotalDuration());
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
    if (_core) Place(_core->length, tween);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    if (_core) Place(_core->lastStart, tween);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, const Tween& tween) {
    if (_core) Place(atSeconds > 0 ? atSeconds : 0, tween);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (_core && seconds > 0) {
        // A Join after the interval starts together with the gap, not with the tween before it.
        _core->lastStart = _core->length;
        _core->length += seconds;
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    if (_core) {
        SequenceCore::Item it;
        it.at = _core->length;
        it.callback = std::move(fn);
        _core->items.push_back(std::move(it));
    }
    return *this;
}

TweenSequence& TweenSequence::SetDelay(float seconds) {
    if (_core && !_core->started) _core->delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> fn) {
    if (_core) _core->onComplete = std::move(fn);
    return *this;
}

TweenSequence& TweenSequence::SetTarget(const Object* target) {
    if (_core) _core->SetTarget(target);
    return *this;
}

void TweenSequence::Kill(bool complete) {
    if (_core) _core->Kill(complete);
}

bool TweenSequence::IsActive() const { return _core && !_core->Finished() && !_core->TargetGone(); }
bool TweenSequence::IsComplete() const { return _core && _core->completed; }
float TweenSequence::Duration() const { return _core ? static_cast<float>(_core->Duration()) : 0.0f; }

}  // namespace engine
