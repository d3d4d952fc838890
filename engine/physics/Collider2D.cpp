/*
 * Awake joins the collider to its scene's physics world; OnDestroy takes it out again if it had
 * joined.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider2D::Awake() {
    _world = &PhysicsWorld::Of(gameObject->scene());
    _world->Add(this);
}

void Collider2D::OnDestroy() {
    if (_world) _world->Remove(this);
    _world = nullptr;
}

}  // namespace engine
