#pragma once
// The shared state of one running tween or tween sequence. Game code holds it through the
// Tween and TweenSequence handles; the scene's TweenRunner advances it. Not for direct use.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // What Kill(target) matches: the target itself, or (for a component) its object.
    const Object* target = nullptr;
    const Object* targetOwner = nullptr;
    std::shared_ptr<bool> targetAlive;

    float delay = 0;
    Ease ease = Ease::OutQuad;
    std::function<void()> onComplete;

    bool started = false;  // the delay has passed and the start values are taken
    bool completed = false;
    bool killed = false;
    bool nested = false;  // owned by a sequence; the runner leaves it alone

    bool Finished() const { return completed || killed; }
    bool TargetGone() const { return targetAlive && !*targetAlive; }
    // Length after the delay.
    virtual double Duration() const = 0;
    double TotalDuration() const { return delay + Duration(); }

    // Moves the tween to a point of its own time line (the delay included) and completes it
    // there when the end is reached. Only ever moves forward.
    void GotoElapsed(double elapsed);
    void Advance(double dt) { GotoElapsed(_elapsed + dt); }
    // Ends the tween; with complete it first jumps to the end and runs the completion.
    void Kill(bool complete);
    double elapsed() const { return _elapsed; }

    void SetTarget(const Object* t);

protected:
    // Takes the start values (the first time the tween runs after its delay).
    virtual void Begin() {}
    // Applies local time t in [0, Duration()].
    virtual void Apply(double t) = 0;

private:
    void Complete();
    double _elapsed = 0;
};

// A tween of one value from its value at the start to an end value.
class ValueTweenCore : public TweenCore {
public:
    float duration = 0;
    std::function<void()> begin;             // captures the start value
    std::function<void(float eased)> apply;  // writes start + (end - start) * eased

    double Duration() const override { return duration > 0 ? duration : 0; }

protected:
    void Begin() override {
        if (begin) begin();
    }
    void Apply(double t) override;
};

// A time line of tweens, intervals and callbacks.
class SequenceCore : public TweenCore {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
        bool called = false;
    };
    std::vector<Item> items;
    double length = 0;     // the end of the last appended piece
    double lastStart = 0;  // where the last appended piece started (for Join)

    double Duration() const override { return length; }

protected:
    void Apply(double t) override;
};

}  // namespace engine
