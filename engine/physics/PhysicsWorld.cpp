#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {
// Box2D keeps a fixture's collider as an integer, so reading it back is an integer-to-pointer
// cast whatever the optimiser thinks of it.
Collider2D* ColliderOf(b2Fixture* fixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Contacts begun inside Box2D's step, kept until the step has returned.
class ContactQueue : public b2ContactListener {
public:
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> begun;
    void BeginContact(b2Contact* contact) override {
        auto* a = ColliderOf(contact->GetFixtureA());
        auto* b = ColliderOf(contact->GetFixtureB());
        if (a && b) begun.emplace_back(a, b);
    }
};

bool Takes(const Collider2D* c) { return c && c->isActiveAndEnabled() && !c->gameObject->IsDestroyQueued(); }
}  // namespace

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0, 0)};
    ContactQueue queue;
    Impl() { world.SetContactListener(&queue); }
};

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    return Scene::ServiceOf<PhysicsWorld>(
        scene, Scene::Phase::AfterFixedStep, [] { return std::make_shared<PhysicsWorld>(); },
        [](PhysicsWorld& world) { world.Step(); });
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider2D* collider) {
    if (!collider || collider->_body) return;
    b2BodyDef def;
    def.type = b2_dynamicBody;  // Box2D reports no contact between two bodies that are not dynamic
    def.gravityScale = 0;
    def.fixedRotation = true;
    def.allowSleep = false;
    Vector3 p = collider->gameObject->GetPosition();
    def.position.Set(p.x + collider->offset.x, p.y + collider->offset.y);
    b2Body* body = _impl->world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = collider->radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = true;
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(collider);
    body->CreateFixture(&fixture);
    collider->_body = body;
    collider->_order = ++_joined;
    _colliders.emplace_back(collider);
    _changed = true;
}

void PhysicsWorld::Remove(Collider2D* collider) {
    if (!collider || !collider->_body) return;
    _impl->world.DestroyBody(static_cast<b2Body*>(collider->_body));
    collider->_body = nullptr;
    std::erase_if(_colliders, [collider](const Ref<Collider2D>& c) { return !c || c.get() == collider; });
}

void PhysicsWorld::Step() {
    // Bodies of colliders destroyed without their callback (the scene going away) are dropped.
    std::erase_if(_colliders, [](const Ref<Collider2D>& c) { return !c; });
    for (auto& ref : _colliders) {
        Collider2D* c = ref.get();
        auto* body = static_cast<b2Body*>(c->_body);
        const bool on = Takes(c);
        if (body->IsEnabled() != on) {
            body->SetEnabled(on);
            _changed = true;
        }
        if (!on) continue;
        b2Fixture* f = body->GetFixtureList();
        bool resized = false;
        if (f && f->GetShape()->m_radius != c->radius) {
            f->GetShape()->m_radius = c->radius;
            resized = true;
        }
        Vector3 p = c->gameObject->GetPosition();
        const b2Vec2 at(p.x + c->offset.x, p.y + c->offset.y);
        // Placing the body also refits its bounds in the broad phase, which a new radius needs.
        if (resized || body->GetPosition() != at) {
            body->SetTransform(at, 0);
            _changed = true;
        }
        body->SetLinearVelocity(b2Vec2(0, 0));
    }
    // Nothing joined, moved, resized or switched: no contact can begin in this step.
    if (!_changed) return;
    _changed = false;
    ++_boxSteps;
    _impl->queue.begun.clear();
    // Bodies are placed, never integrated, so a step of no time is enough: Box2D still finds the
    // new pairs and updates the contacts, and skips the island solver and its timers.
    _impl->world.Step(0, 0, 0);
    auto begun = std::move(_impl->queue.begun);
    _impl->queue.begun.clear();
    for (auto& [a, b] : begun)
        if (a && b && b->_order < a->_order) std::swap(a, b);
    std::stable_sort(begun.begin(), begun.end(), [](const auto& x, const auto& y) {
        auto key = [](const auto& p) {
            return std::pair(p.first ? p.first->_order : 0ull, p.second ? p.second->_order : 0ull);
        };
        return key(x) < key(y);
    });

    auto deliver = [](Collider2D* self, Collider2D* other) {
        std::vector<Ref<Component>> targets;
        for (auto& comp : self->gameObject->components()) targets.emplace_back(comp.get());
        for (auto& t : targets) {
            if (!Takes(self) || !Takes(other)) return;
            if (!t || !t->enabled()) continue;
            try {
                t->OnTriggerEnter2D(other);
            } catch (const std::exception& e) {
                Debug::LogException("OnTriggerEnter2D of '" + t->name() + "' failed: " + e.what());
            } catch (...) {
                Debug::LogException("OnTriggerEnter2D of '" + t->name() + "' failed");
            }
        }
    };
    for (auto& [a, b] : begun) {
        if (!Takes(a.get()) || !Takes(b.get())) continue;
        deliver(a.get(), b.get());
        if (!Takes(a.get()) || !Takes(b.get())) continue;
        deliver(b.get(), a.get());
    }
}

}  // namespace engine
