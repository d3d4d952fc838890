/*
 * Drives tweens along their own time lines. GotoElapsed waits out the delay, calls Begin once,
 * then Apply, and finally Complete. A sequence's Apply calls GotoElapsed on its child tweens, so
 * they follow the same path.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Summed frame times miss a round duration by a rounding error; such a tween is complete.
constexpr double kEndSlack = 1e-6;
}  // namespace

void TweenCore::SetTarget(const Object* t) {
    target = t;
    targetOwner = nullptr;
    // The shared token tells later whether the target still exists without touching the raw
    // pointer.
    targetAlive = t ? t->AliveToken() : nullptr;
    if (auto* c = dynamic_cast<const Component*>(t)) targetOwner = c->gameObject;
}

void TweenCore::GotoElapsed(double elapsed) {
    if (Finished()) return;
    if (TargetGone()) {
        killed = true;
        return;
    }
    _elapsed = std::max(_elapsed, elapsed);
    if (_elapsed + kEndSlack < delay) return;
    if (!started) {
        started = true;
        Begin();
    }
    double local = std::max(0.0, _elapsed - delay);
    double d = Duration();
    // With duration 0.2, a local time of 0.1999995 already counts as the end, and Apply gets
    // exactly 0.2.
    if (local + kEndSlack >= d) {
        Apply(d);
        // Apply can run callbacks that kill this tween, and then onComplete must not run.
        if (!killed) Complete();
    } else {
        Apply(local);
    }
}

void TweenCore::Kill(bool complete) {
    if (Finished()) return;
    if (complete && !TargetGone()) {
        if (!started) {
            started = true;
            Begin();
        }
        Apply(Duration());
        Complete();
        return;
    }
    killed = true;
}

void TweenCore::Complete() {
    // Set before the callback, so a Kill made from inside it returns at once.
    completed = true;
    if (onComplete) {
        auto fn = onComplete;  // a callback may drop the last handle to this tween
        fn();
    }
}

void ValueTweenCore::Apply(double t) {
    double d = Duration();
    float p = d > 0 ? static_cast<float>(t / d) : 1.0f;
    if (apply) apply(EaseValue(ease, p));
}

void SequenceCore::Apply(double t) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (killed) return;
        Item& it = items[i];
        if (t + 1e-6 < it.at) continue;
        if (it.tween) {
            // Children get time relative to their own start: at t = 0.8 an item placed at 0.5 is
            // moved to 0.3.
            it.tween->GotoElapsed(t - it.at);
        } else if (!it.called) {
            // Marked first, because a callback that kills the sequence with complete enters this
            // loop again.
            it.called = true;
            if (it.callback) {
                auto fn = it.callback;
                fn();
            }
        }
    }
}

}  // namespace engine
