#pragma once
// Makes tweens in the current scene and kills them. Every tween starts moving in the scene's
// next Tweens phase (the same frame when made during Update), takes its start value when its
// delay is over, runs in scaled time, and eases out-quad unless told otherwise. A tween whose
// target is destroyed ends silently. Killing never runs the completion unless asked to.
//
// Moves work on a GameObject's transform: Move* on the world position, LocalMove* on
// localPosition (for an interface object that is its anchored position). The per-axis kinds
// leave the other coordinates as they are at each frame.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

class GameObject;

class Tweens {
public:
    static Tween Move(GameObject* target, Vector3 to, float duration);
    static Tween MoveX(GameObject* target, float x, float duration);
    static Tween MoveY(GameObject* target, float y, float duration);
    static Tween LocalMove(GameObject* target, Vector3 to, float duration);
    static Tween LocalMoveX(GameObject* target, float x, float duration);
    static Tween LocalMoveY(GameObject* target, float y, float duration);
    // A float from getter() (read at the start) to `to`, written through setter every frame.
    static Tween Float(const Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration);
    static Tween Vector(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                        Vector3 to, float duration);
    static TweenSequence NewSequence();

    // Kills the tweens and sequences whose target is this object; for a GameObject also those
    // of its components (its fades). Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int ActiveCount();
    static int ActiveCount(const Object* target);
};

}  // namespace engine
