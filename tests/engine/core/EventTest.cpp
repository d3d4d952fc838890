/*
 * Checks in what order an Event calls its listeners and how it copes with duplicates, removals,
 * changes made during a raise, destroyed components and exceptions. Each Listener writes its id
 * and method name through g_log into the fixture's log, so a test compares the calls as a list of
 * strings. Make builds a Listener on its own scene object and hands it the event, which lets a
 * handler change that event from inside a raise.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Set again by SetUp for each test, because the log it points to lives only as long as that test's
// fixture.
std::vector<std::string>* g_log = nullptr;

struct Listener : Component {
    std::string id;
    Event* event = nullptr;
    // The two DuringRaise methods add or remove this listener, so a test sets it before raising.
    Listener* other = nullptr;
    void A() { g_log->push_back(id + ".A"); }
    void B() { g_log->push_back(id + ".B"); }
    void Throw() { throw std::runtime_error("boom"); }
    void AddOtherDuringRaise() {
        event->AddListener(other, &Listener::A);
        g_log->push_back(id + ".add");
    }
    void RemoveOtherDuringRaise() {
        event->RemoveListener(other, &Listener::A);
        g_log->push_back(id + ".remove");
    }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    Listener* Make(const std::string& id) {
        auto* l = scene.CreateObject(id)->AddComponent<Listener>();
        l->id = id;
        l->event = &event;
        return l;
    }
    Scene scene;
    Event event;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(EventTest, ListenersRunInSubscriptionOrderAndTwiceWhenAddedTwice) {
    auto* a = Make("a");
    auto* b = Make("b");
    // b subscribes first although a was created first, so the expected order cannot come from
    // creation order.
    event.AddListener(b, &Listener::A);
    event.AddListener(a, &Listener::A);
    event.AddListener(b, &Listener::A);
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"b.A", "a.A", "b.A"}));
}

TEST_F(EventTest, RemoveTakesEveryEntryOfThatPairOnly) {
    auto* a = Make("a");
    event.AddListener(a, &Listener::A);
    event.AddListener(a, &Listener::B);
    event.AddListener(a, &Listener::A);
    // One call removes both A entries; B, subscribed between them on the same object, stays.
    event.RemoveListener(a, &Listener::A);
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a.B"}));
}

TEST_F(EventTest, ChangesDuringARaiseCountFromTheNextRaise) {
    auto* a = Make("a");
    auto* b = Make("b");
    a->other = b;
    event.AddListener(a, &Listener::AddOtherDuringRaise);
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a.add"}));
    log.clear();
    // Removing a's entry and adding a new one puts a behind b.A in the list, which is why b.A is
    // logged before a.remove.
    event.RemoveListener(a, &Listener::AddOtherDuringRaise);
    event.AddListener(a, &Listener::RemoveOtherDuringRaise);
    // b.A was added during the first raise; it runs in this one even though a removes it first.
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"b.A", "a.remove"}));
    log.clear();
    // a removes b.A once more here, so removing a pair that is no longer subscribed has to be
    // harmless.
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a.remove"}));
}

TEST_F(EventTest, ListenerOfADestroyedComponentIsSkipped) {
    auto* a = Make("a");
    auto* b = Make("b");
    event.AddListener(a, &Listener::A);
    event.AddListener(b, &Listener::A);
    scene.Destroy(a->gameObject);
    event.Invoke();  // destroy is deferred: a still runs this frame
    EXPECT_EQ(log, (std::vector<std::string>{"a.A", "b.A"}));
    log.clear();
    // Carries out the pending destroy without running a frame. Nothing unsubscribes a, so the
    // raise itself has to pass over it.
    scene.FlushDestroys();
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"b.A"}));
}

TEST_F(EventTest, ExceptionEndsTheRaiseAndReachesTheRaiser) {
    auto* a = Make("a");
    auto* b = Make("b");
    event.AddListener(a, &Listener::A);
    event.AddListener(a, &Listener::Throw);
    // Subscribed behind the throwing listener, so its absence from the log shows that the raise
    // stopped there.
    event.AddListener(b, &Listener::A);
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a.A"}));
}

TEST_F(EventTest, RaisingWithNoListenersDoesNothing) {
    EXPECT_NO_THROW(event.Invoke());
    EXPECT_EQ(event.ListenerCount(), 0u);
}
