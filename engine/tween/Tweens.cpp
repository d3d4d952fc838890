/*
 * Builds tweens from getter and setter pairs and hands them to the current scene's runner. The
 * public factories supply the accessors, MakeVector or MakeFloat wraps them in a ValueTweenCore,
 * and Register sets the target and adds the core. A null object or a missing accessor gives an
 * empty handle before anything is registered. The kill and count calls pass straight to the
 * runner.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

Tween Register(std::shared_ptr<ValueTweenCore> core, const Object* target) {
    // Kill and the counts find tweens by target, so it is set before the runner gets the core.
    core->SetTarget(target);
    TweenRunner::Current().Add(core);
    return Tween(core);
}

Tween MakeVector(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                 float duration) {
    auto core = std::make_shared<ValueTweenCore>();
    core->duration = duration;
    // The start value is shared by both lambdas on the heap, because begin fills it and apply
    // reads it after this function has returned.
    auto from = std::make_shared<Vector3>();
    core->begin = [from, getter] { *from = getter(); };
    core->apply = [from, setter, to](float e) {
        setter({Lerp(from->x, to.x, e), Lerp(from->y, to.y, e), Lerp(from->z, to.z, e)});
    };
    return Register(core, target);
}

Tween MakeFloat(const Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
    auto core = std::make_shared<ValueTweenCore>();
    core->duration = duration;
    auto from = std::make_shared<float>();
    core->begin = [from, getter] { *from = getter(); };
    // From 10 to 20, an e of 0.25 writes 12.5.
    core->apply = [from, setter, to](float e) { setter(Lerp(*from, to, e)); };
    return Register(core, target);
}

}  // namespace

Tween Tweens::Move(GameObject* t, Vector3 to, float duration) {
    if (!t) return {};
    // The accessors hold a bare pointer, so the object is also passed as the target: its
    // destruction ends the tween.
    return MakeVector(
        t, [t] { return t->GetPosition(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}

Tween Tweens::MoveX(GameObject* t, float x, float duration) {
    if (!t) return {};
    return MakeFloat(
        t, [t] { return t->GetPosition().x; },
        [t](float v) {
            // Reads the position again on each write, so that MoveX and MoveY can run together on
            // one object; a stored copy would write back an old y.
            auto p = t->GetPosition();
            p.x = v;
            t->SetPosition(p);
        },
        x, duration);
}

Tween Tweens::MoveY(GameObject* t, float y, float duration) {
    if (!t) return {};
    return MakeFloat(
        t, [t] { return t->GetPosition().y; },
        [t](float v) {
            auto p = t->GetPosition();
            p.y = v;
            t->SetPosition(p);
        },
        y, duration);
}

Tween Tweens::LocalMove(GameObject* t, Vector3 to, float duration) {
    if (!t) return {};
    return MakeVector(
        t, [t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, to, duration);
}

Tween Tweens::LocalMoveX(GameObject* t, float x, float duration) {
    if (!t) return {};
    return MakeFloat(
        t, [t] { return t->localPosition.x; }, [t](float v) { t->localPosition.x = v; }, x, duration);
}

Tween Tweens::LocalMoveY(GameObject* t, float y, float duration) {
    if (!t) return {};
    return MakeFloat(
        t, [t] { return t->localPosition.y; }, [t](float v) { t->localPosition.y = v; }, y, duration);
}

Tween Tweens::Float(const Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration) {
    // Calling an empty std::function throws, so it is refused here and not in a later tick.
    if (!getter || !setter) return {};
    return MakeFloat(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::Vector(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                     Vector3 to, float duration) {
    if (!getter || !setter) return {};
    return MakeVector(target, std::move(getter), std::move(setter), to, duration);
}

TweenSequence Tweens::NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    // Added while still empty. Tweens placed in it later are marked nested, so the runner skips
    // them and they advance through this core.
    TweenRunner::Current().Add(core);
    return TweenSequence(core);
}

int Tweens::Kill(const Object* target, bool complete) { return TweenRunner::Current().Kill(target, complete); }
int Tweens::KillAll(bool complete) { return TweenRunner::Current().KillAll(complete); }
int Tweens::ActiveCount() { return TweenRunner::Current().ActiveCount(); }
int Tweens::ActiveCount(const Object* target) { return TweenRunner::Current().ActiveCount(target); }

}  // namespace engine
