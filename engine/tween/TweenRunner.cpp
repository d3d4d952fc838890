/*
 * Steps the tweens of one scene and drops the ones that are done. Of hooks the runner into the
 * scene's Tweens phase, Tick advances the listed tweens in order, and Collect then erases those
 * that finished or moved into a sequence. Kill and KillAll share the list with Tick and use
 * _ticking to leave the erasing to it while it runs.
 */
#include "engine/tween/TweenRunner.h"

#include <exception>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"

namespace engine {

TweenRunner& TweenRunner::Of(Scene& scene) {
    Scene* s = &scene;
    return Scene::ServiceOf<TweenRunner>(
        scene, Scene::Phase::Tweens, [] { return std::make_shared<TweenRunner>(); },
        [s](TweenRunner& runner) { runner.Tick(s->time.deltaTime); });
}

TweenRunner& TweenRunner::Current() { return Of(Scene::Get()); }

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    if (tween) _tweens.push_back(std::move(tween));
}

void TweenRunner::Run(TweenCore& t, double dt) {
    try {
        t.Advance(dt);
    } catch (const std::exception& e) {
        // A tween that throws is ended, so the error is not logged again each frame and the other
        // tweens go on.
        t.killed = true;
        Debug::LogException(std::string("Tween: ") + e.what());
    }
}

void TweenRunner::Tick(double dt) {
    _ticking = true;
    std::size_t n = _tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto t = _tweens[i];  // a callback may add tweens and move the vector
        // A sequence advances its nested tweens; stepping them here too would move them twice.
        if (t->nested || t->Finished()) continue;
        Run(*t, dt);
    }
    _ticking = false;
    Collect();
}

void TweenRunner::Collect() {
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->nested || t->Finished(); });
}

bool TweenRunner::Matches(const TweenCore& t, const Object* target) {
    // The null check keeps Kill(nullptr) from matching tweens that have no target.
    return target && (t.target == target || t.targetOwner == target);
}

int TweenRunner::Kill(const Object* target, bool complete) {
    int n = 0;
    // Iterates a copy, since completion callbacks may add tweens and move the vector.
    auto snapshot = _tweens;
    for (auto& t : snapshot) {
        if (t->nested || t->Finished() || !Matches(*t, target)) continue;
        t->Kill(complete);
        ++n;
    }
    // Erasing during a tick would shift entries under its index loop.
    if (!_ticking) Collect();
    return n;
}

int TweenRunner::KillAll(bool complete) {
    int n = 0;
    auto snapshot = _tweens;
    for (auto& t : snapshot) {
        if (t->nested || t->Finished()) continue;
        t->Kill(complete);
        ++n;
    }
    if (!_ticking) Collect();
    return n;
}

int TweenRunner::ActiveCount() const {
    int n = 0;
    for (auto& t : _tweens)
        if (!t->nested && !t->Finished() && !t->TargetGone()) ++n;
    return n;
}

int TweenRunner::ActiveCount(const Object* target) const {
    int n = 0;
    for (auto& t : _tweens)
        if (!t->nested && !t->Finished() && !t->TargetGone() && Matches(*t, target)) ++n;
    return n;
}

}  // namespace engine
