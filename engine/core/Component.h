#pragma once
// Base of every behaviour attached to a GameObject. The scene calls the lifecycle operations:
// Awake when the object is first active, OnEnable/OnDisable as it becomes active or inactive,
// Start before the first Update, Update every frame, FixedUpdate every fixed step, OnDestroy at
// the end of the frame it was destroyed in, and the application pause and quit callbacks.
#include <cstdint>
#include <string>
#include <type_traits>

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

    // The frame phases a component class takes part in, read from the operations it declares
    // (one it cannot see counts as declared); the scene lists each component only in those.
    enum Phases : unsigned { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8 };
    template <class T>
    static constexpr unsigned PhasesOf();

    // A new bit for a component class that is looked up up the hierarchy every frame: the class
    // sets it in its constructor, and lookups skip the objects that never held one.
    static std::uint32_t NewKindBit();
    std::uint32_t kinds() const { return _kinds; }

protected:
    std::uint32_t _kinds = 0;

private:
    friend class GameObject;
    friend class Scene;
    unsigned _phases = kStart | kFixedUpdate | kUpdate | kLateUpdate;
    bool _running = false;  // alive, enabled and active in the hierarchy, as the phase lists know it
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyQueued = false;
    std::uint64_t _order = 0;  // creation number in its scene
};

namespace detail {
template <class Member>
constexpr bool IsOwnOperation(Member) {
    return !std::is_same_v<Member, void (Component::*)()>;
}
}  // namespace detail

template <class T>
constexpr unsigned Component::PhasesOf() {
    unsigned m = 0;
    if constexpr (requires { &T::Start; })
        m |= detail::IsOwnOperation(&T::Start) ? kStart : 0u;
    else
        m |= kStart;
    if constexpr (requires { &T::FixedUpdate; })
        m |= detail::IsOwnOperation(&T::FixedUpdate) ? kFixedUpdate : 0u;
    else
        m |= kFixedUpdate;
    if constexpr (requires { &T::Update; })
        m |= detail::IsOwnOperation(&T::Update) ? kUpdate : 0u;
    else
        m |= kUpdate;
    if constexpr (requires { &T::LateUpdate; })
        m |= detail::IsOwnOperation(&T::LateUpdate) ? kLateUpdate : 0u;
    else
        m |= kLateUpdate;
    return m;
}

}  // namespace engine
