#pragma once
// The running tweens of one scene, advanced once a frame in the scene's Tweens phase by the
// frame's scaled time (time scale 0 stands them still). Tweens run in the order they were
// created, so a newer tween on the same target is applied after an older one and decides the
// value. A tween created while the runner ticks starts moving in the next frame. One runner per
// scene, made on first use.
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class Scene;

class TweenRunner {
public:
    static TweenRunner& Of(Scene& scene);
    // The current scene's runner; throws when no scene exists.
    static TweenRunner& Current();

    void Add(std::shared_ptr<TweenCore> tween);
    void Tick(double dt);
    // Kills the top-level tweens whose target is this object (or, for an object, one of its
    // components). Returns how many it killed.
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    // Top-level tweens that are neither complete nor killed.
    int ActiveCount() const;
    // Top-level tweens still running on that target (the same matching as Kill).
    int ActiveCount(const Object* target) const;

private:
    static bool Matches(const TweenCore& t, const Object* target);
    void Run(TweenCore& t, double dt);
    void Collect();
    std::vector<std::shared_ptr<TweenCore>> _tweens;
    bool _ticking = false;
};

}  // namespace engine
