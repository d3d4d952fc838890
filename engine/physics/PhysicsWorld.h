#pragma once
// The trigger contacts of one scene, over Box2D sensors. After each fixed step of the scene the
// world moves every collider's body to its object, steps Box2D, and then delivers the contacts
// that began in that step: to the components of the collider that joined the world first, then
// to the other's, pairs in the order of their older and then their younger side. Contacts
// are collected inside Box2D's callback and delivered only after the step returns, so handlers
// may destroy objects or switch colliders off; an object destroyed (or queued for destruction),
// deactivated or whose collider was switched off takes part in no later contact. One world per
// scene, made on first use by the first collider.
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scene;
class Collider2D;

class PhysicsWorld {
public:
    static PhysicsWorld& Of(Scene& scene);
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    // One physics step and its contact deliveries (the scene's hook calls it after each fixed step).
    void Step();
    // Colliders currently known to the world.
    std::size_t ColliderCount() const { return _colliders.size(); }
    // Box2D steps run so far: a step in which no collider joined, moved, changed size or was
    // switched on or off cannot begin a contact, and Box2D is not stepped for it.
    std::size_t BoxStepCount() const { return _boxSteps; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::vector<Ref<Collider2D>> _colliders;
    unsigned long long _joined = 0;
    bool _changed = true;
    std::size_t _boxSteps = 0;
};

}  // namespace engine
