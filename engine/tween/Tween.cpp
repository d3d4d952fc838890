/*
 * Forwards each call on a handle to the shared core, if there is one.
 */
#include "engine/tween/Tween.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Elapsed time is measured against the delay, so changing it after the start would make the
    // value jump.
    if (_core && !_core->started) _core->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (_core) _core->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (_core) _core->SetTarget(target);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_core) _core->Kill(complete);
}

// The core marks itself killed only when next advanced, so a destroyed target is checked here as
// well.
bool Tween::IsActive() const { return _core && !_core->Finished() && !_core->TargetGone(); }
bool Tween::IsComplete() const { return _core && _core->completed; }
float Tween::Duration() const { return _core ? static_cast<float>(_core->Duration()) : 0.0f; }

}  // namespace engine
