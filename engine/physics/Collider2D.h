#pragma once
// A circle trigger on an object: it follows the object's world position at every fixed step and,
// when it starts to overlap another enabled collider, the physics world tells every component of
// both objects through OnTriggerEnter2D after the step. Switching the component off (SetEnabled)
// or deactivating its object takes it out of every contact; it never blocks movement.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

class Collider2D : public Component {
public:
    // World units, at the object's position.
    float radius = 0.3f;
    Vector2 offset{};

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    void* _body = nullptr;          // the Box2D body, owned by the world
    unsigned long long _order = 0;  // when it joined the world: the older side is told first
};

}  // namespace engine
