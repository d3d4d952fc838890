/*
 * Drives a Scene through creation, loading, frames, pausing, quitting and destruction, and checks
 * which component callbacks run and in what order. Probe writes its lifecycle callbacks through
 * g_calls into the fixture's list but merely counts Update and FixedUpdate, so stepping many
 * frames does not bury the order. Tests clear the list between stages, so that a comparison covers
 * just what the latest step caused. The RandomTest cases check number ranges and seeding without a
 * scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

#include <stdexcept>
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Has to be set before a Probe is added, since Awake and OnEnable can run inside AddComponent and
// write through it.
std::vector<std::string>* g_calls = nullptr;

struct Probe : Component {
    std::string id;
    int fixedSteps = 0;
    int updates = 0;
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    void Awake() override { g_calls->push_back(id + ":Awake"); }
    void OnEnable() override { g_calls->push_back(id + ":OnEnable"); }
    void Start() override { g_calls->push_back(id + ":Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
    void OnDisable() override { g_calls->push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_calls->push_back(id + ":OnDestroy"); }
    void OnApplicationPause(bool p) override { g_calls->push_back(id + (p ? ":Pause" : ":Resume")); }
    void OnApplicationQuit() override { g_calls->push_back(id + ":Quit"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    Scene scene;
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(SceneTest, LifecycleOrderFromCreationToDestroy) {
    auto* p = scene.CreateObject("o")->AddComponent<Probe>("p");
    // Outside a load both calls have happened by the time AddComponent returns; Start waits for
    // the first Step and comes before that frame's Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    scene.Step(1.0f / 60);
    EXPECT_EQ(calls.back(), "p:Start");
    EXPECT_EQ(p->updates, 1);
    calls.clear();
    scene.Destroy(p->gameObject);
    EXPECT_TRUE(calls.empty());  // deferred to the end of the frame
    scene.Step(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"p:OnDisable", "p:OnDestroy"}));
}

TEST_F(SceneTest, LoadingDefersAwakeUntilEveryObjectExists) {
    scene.BeginLoad();
    auto* a = scene.CreateObject("a")->AddComponent<Probe>("a");
    auto* inactive = scene.CreateObject("b");
    // Inactive when the load ends, so EndLoad passes over its Probe, and the first SetActive(true)
    // delivers the Awake it has not had yet.
    inactive->SetActive(false);
    inactive->AddComponent<Probe>("b");
    scene.CreateObject("c")->AddComponent<Probe>("c");
    EXPECT_TRUE(calls.empty());
    scene.EndLoad();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "c:Awake", "c:OnEnable"}));
    calls.clear();
    inactive->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:Awake", "b:OnEnable"}));
    (void)a;
}

TEST_F(SceneTest, HandlesReadAsGoneAfterTheFrameEnds) {
    auto* obj = scene.CreateObject("o");
    Ref<Probe> ref = obj->AddComponent<Probe>();
    Ref<GameObject> objRef = obj;
    scene.Destroy(obj);
    // The destroy is still pending, so the handle stays valid until the end of the frame.
    EXPECT_TRUE(ref);
    scene.Step(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    // Going through a dead Ref throws before Update is reached.
    EXPECT_THROW(ref->Update(), NullReference);
}

TEST_F(SceneTest, DestroyingAParentTakesItsChildren) {
    auto* parent = scene.CreateObject("parent");
    auto* child = scene.CreateObject("child", parent);
    Ref<Probe> childProbe = child->AddComponent<Probe>("c");
    scene.Destroy(parent);
    // Performs the pending destroys at once, without the updates a Step would run.
    scene.FlushDestroys();
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(scene.Find("parent"), nullptr);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "c:OnDestroy"), calls.end());
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
    auto* p = scene.CreateObject("o")->AddComponent<Probe>();
    scene.StepFrames(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(p->fixedSteps, 50);
    scene.time.timeScale = 0;
    scene.StepFrames(60);
    EXPECT_EQ(p->fixedSteps, 50);
    EXPECT_EQ(p->updates, 120);  // frames still run
    // 30 frames are half a second of real time and one second at double scale, which adds 50 steps
    // to the earlier 50.
    scene.time.timeScale = 2;
    scene.StepFrames(30);
    EXPECT_EQ(p->fixedSteps, 100);
}

TEST_F(SceneTest, InstantiateBuildsPlacesAndWakesTheTree) {
    Template tpl{"Marker", [](GameObject& root) {
                     root.AddComponent<Probe>("root");
                     root.scene().CreateObject("Label", &root)->AddComponent<Probe>("label");
                 }};
    auto* parent = scene.CreateObject("Markers");
    parent->localPosition = {1, 1, 0};
    // The position given is in world space: with the parent at (1,1,0), the local position becomes
    // (3,4,0) - (1,1,0) = (2,3,0).
    auto* obj = scene.Instantiate(tpl, {3, 4, 0}, parent);
    EXPECT_EQ(obj->Path(), "Markers/Marker");
    EXPECT_EQ(obj->GetPosition(), (Vector3{3, 4, 0}));
    EXPECT_EQ(obj->localPosition, (Vector3{2, 3, 0}));
    // Components wake in the order the template added them, and each gets both calls before the
    // next one wakes.
    EXPECT_EQ(calls, (std::vector<std::string>{"root:Awake", "root:OnEnable", "label:Awake", "label:OnEnable"}));
}

TEST_F(SceneTest, ActivationPropagatesThroughTheHierarchy) {
    auto* parent = scene.CreateObject("parent");
    auto* child = scene.CreateObject("child", parent);
    auto* hidden = scene.CreateObject("hidden", parent);
    // Its own flag is off, so toggling the parent brings the Probe on it no callbacks either way.
    hidden->SetActive(false);
    child->AddComponent<Probe>("c");
    hidden->AddComponent<Probe>("h");
    calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // Switching the parent off leaves the child's own flag alone, which is how the child comes
    // back with the parent.
    EXPECT_TRUE(child->activeSelf());
    calls.clear();
    parent->SetActive(true);
    // Awake runs once in a component's life, so reactivation brings OnEnable alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"c:OnEnable"}));
}

TEST_F(SceneTest, SiblingOrderAndPaths) {
    auto* root = scene.CreateObject("Canvas");
    auto* a = scene.CreateObject("A", root);
    auto* b = scene.CreateObject("B", root);
    scene.CreateObject("Ok", b);
    EXPECT_EQ(scene.Find("Canvas/B/Ok")->Path(), "Canvas/B/Ok");
    // Moves A from index 0 to behind B, which makes B the first child and gives A index 1.
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(scene.Find("Canvas/Missing"), nullptr);
}

TEST_F(SceneTest, PauseResumeAndQuitReachComponents) {
    scene.CreateObject("o")->AddComponent<Probe>("p");
    calls.clear();
    scene.SetApplicationPause(true);
    scene.SetApplicationPause(false);
    scene.Quit();
    EXPECT_EQ(calls, (std::vector<std::string>{"p:Pause", "p:Resume", "p:Quit"}));
    EXPECT_TRUE(scene.quitRequested());
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundFloatRangesIncludeBoth) {
    Random::Seed(7);
    // With 2000 draws from two values, missing one by chance is practically impossible, so an
    // unset flag means the range is wrong.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(1, 3);
        ASSERT_TRUE(v == 1 || v == 2);
        float f = Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        sawLow |= v == 1;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    // Seeding restarts the shared generator, so the next 20 draws repeat those stored in a.
    Random::Seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
}

TEST_F(SceneTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    auto* p = scene.CreateObject("o")->AddComponent<Probe>();
    scene.AddHook(Scene::Phase::Input, [] { throw std::runtime_error("hook broke"); });
    // Entries are shared between tests; clearing them ties the match below to this Step.
    Debug::ClearEntries();
    EXPECT_NO_THROW(scene.Step(1.0f / 60));
    // The component was still updated in the frame whose Input hook threw.
    EXPECT_EQ(p->updates, 1);
    EXPECT_TRUE(Debug::Contains(LogType::Exception, "hook broke"));
}
