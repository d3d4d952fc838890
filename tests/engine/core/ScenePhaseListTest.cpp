// The scene keeps lists of the components each phase runs and caches every object's active
// state; these tests change what runs from every side (activation of a parent, reparenting,
// enable flags, destroys and new components in the middle of a frame) and check that the
// frame runs exactly the components that are alive, enabled and active, in creation order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Runner : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    std::function<void()> onUpdate;
    int updates = 0, fixedSteps = 0, lateUpdates = 0, starts = 0;
    Runner(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Start() override {
        ++starts;
        log->push_back(id + ":Start");
    }
    void Update() override {
        ++updates;
        log->push_back(id);
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override { ++fixedSteps; }
    void LateUpdate() override { ++lateUpdates; }
};

// Declares only Update, and keeps it private: the scene must still find it.
class HiddenUpdate : public Component {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};

struct Quiet : Component {};

class ScenePhaseListTest : public ::testing::Test {
protected:
    Runner* Add(GameObject* obj, const std::string& id) { return obj->AddComponent<Runner>(&log, id); }
    // One frame without a fixed step (time stopped), so the log holds only Start and Update.
    std::vector<std::string> Frame() {
        log.clear();
        scene.time.timeScale = 0;
        scene.Step(1.0f / 60);
        return log;
    }
    using Ids = std::vector<std::string>;
    Scene scene;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ScenePhaseListTest, ActivatingAParentOrMovingUnderOneChangesWhatRuns) {
    auto* root = scene.CreateObject("root");
    auto* mid = scene.CreateObject("mid", root);
    auto* leaf = scene.CreateObject("leaf", mid);
    auto* a = Add(root, "a");
    auto* b = Add(leaf, "b");
    auto* hidden = scene.CreateObject("hidden", mid);
    hidden->SetActive(false);
    Add(hidden, "h");
    Frame();
    EXPECT_EQ(Frame(), (Ids{"a", "b"}));

    root->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_FALSE(b->isActiveAndEnabled());
    EXPECT_EQ(Frame(), Ids{});
    EXPECT_EQ(scene.RunningCount(Component::kUpdate), 0u);

    // A child switched on under an inactive parent stays off until the parent comes back.
    hidden->SetActive(true);
    EXPECT_EQ(Frame(), Ids{});
    root->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_EQ(Frame(), (Ids{"h:Start", "a", "b", "h"}));

    // Moving a subtree under an inactive object stops it; moving it back to a root restarts it.
    auto* off = scene.CreateObject("off");
    off->SetActive(false);
    mid->SetParent(off);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(Frame(), Ids{"a"});
    mid->SetParent(nullptr);
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_EQ(Frame(), (Ids{"a", "b", "h"}));
    EXPECT_EQ(a->updates, 5);
}

TEST_F(ScenePhaseListTest, DisabledComponentsSkipEveryPhaseAndComeBackInCreationOrder) {
    auto* obj = scene.CreateObject("o");
    auto* a = Add(obj, "a");
    auto* b = Add(obj, "b");
    auto* c = Add(obj, "c");
    Frame();
    a->SetEnabled(false);
    c->SetEnabled(false);
    scene.time.timeScale = 1;
    scene.StepFrames(3);  // 0.05 s: two fixed steps
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(a->fixedSteps, 0);
    EXPECT_EQ(a->lateUpdates, 1);
    EXPECT_EQ(b->fixedSteps, 2);
    EXPECT_EQ(b->lateUpdates, 4);
    c->SetEnabled(true);
    a->SetEnabled(true);
    EXPECT_EQ(Frame(), (Ids{"a", "b", "c"}));
    EXPECT_EQ(scene.RunningCount(Component::kUpdate), 3u);
    EXPECT_EQ(scene.RunningCount(Component::kFixedUpdate), 3u);
}

TEST_F(ScenePhaseListTest, ChangesMadeDuringUpdateTakeEffectAtEachComponentsTurn) {
    auto* obj = scene.CreateObject("o");
    auto* a = Add(obj, "a");
    auto* b = Add(obj, "b");
    auto* c = Add(obj, "c");
    auto* d = Add(scene.CreateObject("d"), "d");
    Frame();

    // Switching a later one off skips it this frame; switching an earlier one on waits for the
    // next frame; switching a later one on runs it at its turn.
    b->SetEnabled(false);
    c->onUpdate = [&] {
        a->SetEnabled(true);
        d->gameObject->SetActive(true);
    };
    a->onUpdate = [&] {
        c->SetEnabled(false);
        c->SetEnabled(true);  // off and on again before its turn: it runs
        a->SetEnabled(false);
    };
    d->gameObject->SetActive(false);
    EXPECT_EQ(Frame(), (Ids{"a", "c", "d"}));
    a->onUpdate = nullptr;
    c->onUpdate = nullptr;
    EXPECT_EQ(Frame(), (Ids{"a", "c", "d"}));
}

TEST_F(ScenePhaseListTest, DestroysDuringUpdateEndTheComponentAtTheEndOfTheFrame) {
    auto* first = scene.CreateObject("first");
    auto* a = Add(first, "a");
    auto* b = Add(scene.CreateObject("second"), "b");
    auto* c = Add(scene.CreateObject("third"), "c");
    Ref<Runner> bRef = b, cRef = c;
    Frame();
    a->onUpdate = [&] {
        Destroy(b->gameObject);  // deferred: still runs this frame
        Destroy(a);              // itself
        c->gameObject->SetActive(false);
        Destroy(c->gameObject);  // inactive: skipped now, gone at the end of the frame
    };
    EXPECT_EQ(Frame(), (Ids{"a", "b"}));
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(cRef);
    EXPECT_EQ(first->GetComponent<Runner>(), nullptr);
    EXPECT_EQ(scene.RunningCount(Component::kUpdate), 0u);
    EXPECT_EQ(Frame(), Ids{});
}

// A component added to an object in its own destruction goes with the object and is never run.
TEST_F(ScenePhaseListTest, AComponentAddedWhileItsObjectIsDestroyedNeverRuns) {
    struct AddsOnDestroy : Component {
        std::vector<std::string>* log = nullptr;
        void OnDestroy() override { gameObject->AddComponent<Runner>(log, "late"); }
    };
    auto* obj = scene.CreateObject("doomed");
    obj->AddComponent<AddsOnDestroy>()->log = &log;
    Add(scene.CreateObject("other"), "other");
    Frame();
    Destroy(obj);
    Frame();
    EXPECT_EQ(Frame(), Ids{"other"});
    EXPECT_EQ(scene.RunningCount(Component::kUpdate), 1u);
}

TEST_F(ScenePhaseListTest, ComponentsAddedDuringAFrameStartOnTheNextOne) {
    auto* obj = scene.CreateObject("o");
    auto* a = Add(obj, "a");
    Add(obj, "b");
    Frame();
    Runner* added = nullptr;
    a->onUpdate = [&] {
        if (!added) added = Add(scene.CreateObject("new"), "new");
    };
    EXPECT_EQ(Frame(), (Ids{"a", "b"}));
    EXPECT_EQ(added->starts, 0);
    // With time running, the first fixed step of the next frame starts it, before any Update.
    log.clear();
    scene.time.timeScale = 1;
    scene.Step(0.05f);
    EXPECT_EQ(log, (Ids{"new:Start", "a", "b", "new"}));
    EXPECT_EQ(added->fixedSteps, 2);
    EXPECT_EQ(added->lateUpdates, 1);
}

TEST_F(ScenePhaseListTest, OnlyTheDeclaredPhasesAreListedAndAHiddenOverrideStillRuns) {
    auto* obj = scene.CreateObject("o");
    auto* hidden = obj->AddComponent<HiddenUpdate>();
    obj->AddComponent<Quiet>();
    EXPECT_EQ(scene.RunningCount(Component::kUpdate), 1u);
    EXPECT_EQ(scene.RunningCount(Component::kLateUpdate), 0u);
    EXPECT_EQ(scene.RunningCount(Component::kFixedUpdate), 0u);
    scene.StepFrames(2);
    EXPECT_EQ(hidden->updates, 2);
    EXPECT_EQ(scene.RunningCount(Component::kStart), 0u);  // started: no longer waiting
}
