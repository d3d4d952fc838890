/*
 * Checks the game-wide events, the link from components to the game manager, and a component that
 * keeps its object last among its siblings. Listeners write their names to a shared log, so one
 * comparison shows who was called, in what order and how often. The event tests clear the log
 * between raises and compare it as a whole, so an extra or a missing call fails as well.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameComponent.h"
#include "game/core/GameManager.h"
#include "game/core/KeepAsLastSibling.h"

namespace {
// Listeners are created by AddComponent without arguments, so they reach the running test's log
// through this pointer. SetUp must set it before an event is raised.
std::vector<std::string>* g_log = nullptr;

// Stands in for the board parts that listen to the hourly event.
struct HourListener : GameComponent {
    std::string id;
    bool fail = false;
    void OnHouerUpdate() {
        // The name is logged before the throw, so a failing listener still appears in the log.
        g_log->push_back(id);
        if (fail) throw std::runtime_error(id + " failed");
    }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Creates an object with a listener and registers it at once, so the order of Listen calls is
    // the order of registration.
    HourListener* Listen(const std::string& id) {
        auto* l = scene.CreateObject(id)->AddComponent<HourListener>();
        l->id = id;
        events->OnHouerUpdate.AddListener(l, &HourListener::OnHouerUpdate);
        return l;
    }
    // The scene must stay declared above the event manager, whose initializer creates an object in
    // it. Members are initialized in declaration order.
    engine::Scene scene;
    EventManager* events = scene.CreateObject("Events")->AddComponent<EventManager>();
    std::vector<std::string> log;
};

using EventMember = engine::Event EventManager::*;
// Pairs each event with a name through a pointer to member, so one loop can test them all. An
// event without a row here is not covered by that loop.
const std::vector<std::pair<const char*, EventMember>> kEvents{
    {"GameDataUpdate", &EventManager::GameDataUpdate},
    {"RemoveBannerEvent", &EventManager::RemoveBannerEvent},
    {"CheckOfflineTimer", &EventManager::CheckOfflineTimer},
    {"OnPlay", &EventManager::OnPlay},
    {"OnStop", &EventManager::OnStop},
    {"OnHouerUpdate", &EventManager::OnHouerUpdate},
    {"OnNight", &EventManager::OnNight},
    {"OnEvening", &EventManager::OnEvening},
    {"OnNewDay", &EventManager::OnNewDay},
    {"OnTobrinWorkStop", &EventManager::OnTobrinWorkStop},
    {"OnRestartEvent", &EventManager::OnRestartEvent},
    {"OnStartNewGameEvent", &EventManager::OnStartNewGameEvent},
    {"EndGameEvent", &EventManager::EndGameEvent},
    {"Reset", &EventManager::Reset},
    {"OnMapLoadedEvent", &EventManager::OnMapLoadedEvent},
};
}  // namespace

// Each game-wide event is its own list: raising one reaches only its listeners, and raising one
// with no listener does nothing.
TEST_F(EventManagerTest, EveryEventReachesOnlyItsOwnListeners) {
    // All listeners are added before the first raise, so an event that also reached another list
    // would leave a second name in the log.
    for (auto& [name, member] : kEvents) {
        std::string n = name;
        (events->*member).AddListener([this, n] { log.push_back(n); });
    }
    for (auto& [name, member] : kEvents) {
        log.clear();
        (events->*member).Invoke();
        EXPECT_EQ(log, (std::vector<std::string>{name}));
    }
    // A manager outside any scene has no listeners, which gives an empty event to raise.
    EventManager empty;
    EXPECT_NO_THROW(empty.CheckOfflineTimer.Invoke());
}

TEST_F(EventManagerTest, RestartAndNewGameRaiseTheirEvents) {
    events->OnRestartEvent.AddListener([this] { log.push_back("restart"); });
    events->OnStartNewGameEvent.AddListener([this] { log.push_back("newgame"); });
    // The manager's two calls must each raise their own event once, before they return, as the log
    // is read without a frame in between.
    events->Restart();
    events->NewGame();
    EXPECT_EQ(log, (std::vector<std::string>{"restart", "newgame"}));
}

// The hourly order as the board relies on it: wood, food, fire, then the animals in creation
// order; an animal destroyed during the day no longer moves; one created during a raise moves
// from the next hour on.
TEST_F(EventManagerTest, HourlyListenersKeepTheirOrderAndDestroyedOnesAreSkipped) {
    Listen("wood");
    Listen("food");
    Listen("fire");
    auto* fox = Listen("fox");
    Listen("wolf");
    events->OnHouerUpdate.AddListener([this] {
        // The size is 5 only in the first raise, after the five listeners have logged. In the
        // second the fox is gone and the size here is 4, so no second bear is made. The bear is
        // registered after this function and therefore comes last.
        if (log.size() == 5) Listen("bear");  // spawned while the hour is being raised
    });
    events->OnHouerUpdate.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"wood", "food", "fire", "fox", "wolf"}));

    log.clear();
    scene.Destroy(fox->gameObject);
    // Completes the destruction now instead of waiting for the end of a frame, so the next raise
    // meets a listener that is gone.
    scene.FlushDestroys();
    events->OnHouerUpdate.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"wood", "food", "fire", "wolf", "bear"}));
}

// A failing listener ends the raise there and the failure reaches the raiser.
TEST_F(EventManagerTest, FailureEndsTheRaiseAndReachesTheRaiser) {
    Listen("wood");
    Listen("food")->fail = true;
    Listen("fire");
    EXPECT_THROW(events->OnHouerUpdate.Invoke(), std::runtime_error);
    // The fire never logs, because the exception leaves the raise before its turn.
    EXPECT_EQ(log, (std::vector<std::string>{"wood", "food"}));
}

TEST(GameComponentTest, LinkIsTheInstanceAtTheTimeOfTheCallAndShowHideToggleTheObject) {
    struct Probe : GameComponent {
        void Link() { SetGameManagerLink(); }
    };
    engine::Scene scene;
    auto* probe = scene.CreateObject("Probe")->AddComponent<Probe>();
    // No manager exists yet, so the link stays empty. It does not fill in later by itself: the
    // second call is needed once the instance is set.
    probe->Link();
    EXPECT_FALSE(probe->gm);
    GameManager manager;
    GameManager::instance = &manager;
    probe->Link();
    EXPECT_EQ(probe->gm.get(), &manager);
    // The static pointer outlives the local manager, so it is cleared before later tests can
    // follow it.
    GameManager::instance = nullptr;

    probe->Hide();
    EXPECT_FALSE(probe->gameObject->activeSelf());
    probe->Show();
    EXPECT_TRUE(probe->gameObject->activeSelf());
}

TEST(KeepAsLastSiblingTest, ObjectReturnsToTheTopEachFrame) {
    engine::Scene scene;
    auto* parent = scene.CreateObject("Canvas");
    auto* top = scene.CreateObject("Top", parent);
    top->AddComponent<KeepAsLastSibling>();
    scene.CreateObject("Later", parent);
    // Adding a sibling does not move the object by itself, so it is still first until a frame
    // runs.
    ASSERT_EQ(top->GetSiblingIndex(), 0);
    scene.Step(1.0f / 60);
    EXPECT_EQ(top->GetSiblingIndex(), 1);
    scene.CreateObject("EvenLater", parent);
    scene.Step(1.0f / 60);
    // With three children the last index is 2, so the move is repeated in each frame and not done
    // just once.
    EXPECT_EQ(top->GetSiblingIndex(), 2);
}
