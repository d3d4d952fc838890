#pragma once
// Base of every behaviour attached to a GameObject. The scene calls the lifecycle operations:
// Awake when the object is first active, OnEnable/OnDisable as it becomes active or inactive,
// Start before the first Update, Update every frame, FixedUpdate every fixed step, OnDestroy at
// the end of the frame it was destroyed in, and the application pause and quit callbacks.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Scene;
class Collider2D;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject = nullptr;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    bool enabled() const { return _enabled; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    Scene& scene() const;
    const std::string& name() const;

    // Starts a timed sequence owned by this component; it runs at once to its first wait.
    SequenceId StartSequence(Sequence seq);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceId id) const;

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Scene;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyQueued = false;
    std::uint64_t _order = 0;  // creation number in its scene
};

}  // namespace engine
