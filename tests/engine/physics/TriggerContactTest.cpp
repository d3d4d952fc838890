#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {
std::vector<std::string>* g_log = nullptr;

// Records every contact it is told of as "self<-other"; optionally destroys itself or the other.
struct Toucher : Component {
    enum class Then { Nothing, DestroyOther, SwitchOtherOff, DestroySelf };
    Then then = Then::Nothing;
    void OnTriggerEnter2D(Collider2D* other) override {
        g_log->push_back(gameObject->name + "<-" + other->gameObject->name);
        switch (then) {
            case Then::DestroyOther: Destroy(other->gameObject); break;
            case Then::SwitchOtherOff: other->SetEnabled(false); break;
            case Then::DestroySelf: Destroy(gameObject); break;
            case Then::Nothing: break;
        }
    }
};

class TriggerContactTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }

    GameObject* Make(const std::string& name, Vector3 at, float radius = 0.3f) {
        GameObject* o = scene.CreateObject(name);
        o->SetPosition(at);
        o->AddComponent<Collider2D>()->radius = radius;
        o->AddComponent<Toucher>();
        return o;
    }
    // One frame of exactly one fixed step.
    void Step() { scene.Step(scene.time.fixedDeltaTime); }

    Scene scene;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(TriggerContactTest, ObjectsMovedIntoEachOtherTellBothOnceAfterTheStep) {
    Make("a", {0, 0});
    GameObject* b = Make("b", {3, 0});
    Step();
    EXPECT_TRUE(log.empty());
    // Moved by its transform, as a tween would: the body follows at the next fixed step.
    b->SetPosition({0.5f, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a<-b", "b<-a"}));
    // Staying in touch is no new contact; leaving and coming back is.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(log.size(), 2u);
    b->SetPosition({2, 0});
    Step();
    b->SetPosition({0.2f, 0.2f});
    Step();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerContactTest, RadiiDecideTheTouch) {
    struct Case {
        float distance, ra, rb;
        bool touch;
    } cases[] = {
        {0.59f, 0.3f, 0.3f, true}, {0.7f, 0.3f, 0.3f, false}, {0.7f, 0.5f, 0.3f, true}, {0.866f, 0.3f, 0.3f, false}};
    for (const auto& c : cases) {
        log.clear();
        GameObject* a = Make("a", {10, 10}, c.ra);
        GameObject* b = Make("b", {10 + c.distance, 10}, c.rb);
        Step();
        EXPECT_EQ(!log.empty(), c.touch) << c.distance << " " << c.ra << " " << c.rb;
        Destroy(a);
        Destroy(b);
        Step();
    }
}

TEST_F(TriggerContactTest, SwitchedOffOrInactiveColliderTakesNoContact) {
    GameObject* a = Make("a", {0, 0});
    GameObject* b = Make("b", {5, 0});
    GameObject* c = Make("c", {-5, 0});
    a->GetComponent<Collider2D>()->SetEnabled(false);
    c->SetActive(false);
    b->SetPosition({0.1f, 0});
    c->SetPosition({-0.1f, 0});
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_TRUE(log.empty());
    // Switched on again while overlapping: the touch begins then.
    a->GetComponent<Collider2D>()->SetEnabled(true);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a<-b", "b<-a"}));
}

TEST_F(TriggerContactTest, OtherDestroyedInAHandlerTakesPartInNoLaterContact) {
    GameObject* eater = Make("eater", {0, 0});
    eater->GetComponent<Toucher>()->then = Toucher::Then::DestroyOther;
    // Two land on the eater in the same step: each is eaten and neither hears the contact, nor
    // their contact with each other.
    Make("x", {0.1f, 0});
    Make("y", {0.1f, 0.1f});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"eater<-x", "eater<-y"}));
    Step();  // the frame's end removed them; nothing more is told
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerContactTest, ThreeWayTouchSkipsEveryPairOfADestroyedObject) {
    GameObject* a = Make("a", {0, 0});
    Make("b", {0.1f, 0});
    Make("c", {-0.1f, 0});
    a->GetComponent<Toucher>()->then = Toucher::Then::DestroySelf;
    Step();
    // a hears its first contact and is gone: b is not told of a, a hears nothing of c, and b
    // and c still meet.
    EXPECT_EQ(log, (std::vector<std::string>{"a<-b", "b<-c", "c<-b"}));
}

TEST_F(TriggerContactTest, SwitchingTheOtherOffInTheFirstHandlerSkipsItsOwn) {
    GameObject* a = Make("a", {0, 0});
    Make("b", {0.1f, 0});
    a->GetComponent<Toucher>()->then = Toucher::Then::SwitchOtherOff;
    Step();
    // a, the older, hears it first and switches b off: b is not told.
    EXPECT_EQ(log, (std::vector<std::string>{"a<-b"}));
}

TEST_F(TriggerContactTest, DestroyedColliderLeavesTheWorld) {
    GameObject* a = Make("a", {0, 0});
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    EXPECT_EQ(world.ColliderCount(), 1u);
    Destroy(a);
    Step();
    EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST_F(TriggerContactTest, TimeScaleZeroStepsNoPhysics) {
    Make("a", {0, 0});
    GameObject* b = Make("b", {3, 0});
    scene.time.timeScale = 0;
    b->SetPosition({0, 0});
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_TRUE(log.empty());
    scene.time.timeScale = 1;
    Step();
    EXPECT_EQ(log.size(), 2u);
}

// Box2D is stepped only when something could begin a contact; idle steps in between must not
// lose the contacts that come after them.
TEST_F(TriggerContactTest, IdleStepsSkipBox2DAndTheNextChangeStillMakesContact) {
    GameObject* a = Make("a", {0, 0});
    GameObject* b = Make("b", {3, 0});
    Step();
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    const std::size_t afterJoin = world.BoxStepCount();
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(world.BoxStepCount(), afterJoin);

    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> contacts;
    };
    const Case cases[] = {
        {"moved into the other",
         [&] {
             b->SetPosition({0.5f, 0});
         },
         {"a<-b", "b<-a"}},
        {"moved away",
         [&] {
             b->SetPosition({3, 0});
         },
         {}},
        {"grown into the other", [&] { a->GetComponent<Collider2D>()->radius = 2.8f; }, {"a<-b", "b<-a"}},
        {"switched off", [&] { b->GetComponent<Collider2D>()->SetEnabled(false); }, {}},
        {"switched on again", [&] { b->GetComponent<Collider2D>()->SetEnabled(true); }, {"a<-b", "b<-a"}},
        {"a newcomer on top",
         [&] {
             Make("c", {0, 0}, 0.1f);
         },
         {"a<-c", "c<-a"}},
    };
    for (const auto& c : cases) {
        log.clear();
        for (int i = 0; i < 5; ++i) Step();  // idle
        const std::size_t before = world.BoxStepCount();
        c.change();
        Step();
        Step();
        EXPECT_EQ(log, c.contacts) << c.what;
        EXPECT_EQ(world.BoxStepCount() - before, 1u) << c.what;
    }
}
