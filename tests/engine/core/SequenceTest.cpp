/*
 * Checks when coroutine sequences start, wait, resume, fail and end as a scene is stepped frame by
 * frame. The Runner component supplies the coroutine bodies, which leave their marks in its log. A
 * test passes one of them to StartSequence, steps the scene, then compares the log, the resume
 * frame or the scene's count of sequences. Waits progress only while the scene is stepped, so
 * nothing here depends on real time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Runner : Component {
    std::vector<std::string> log;
    // Stays at -1 until the wait has ended, so tests also read it as "not resumed yet".
    long resumedAt = -1;

    Sequence WaitThenMark(float seconds) {
        log.push_back("start");
        co_await Wait(seconds);
        resumedAt = Time::frameCount();
        log.push_back("done");
    }
    Sequence Inner() {
        log.push_back("inner-start");
        co_await NextFrame();
        log.push_back("inner-end");
    }
    Sequence Outer() {
        log.push_back("outer-start");
        co_await Inner();
        log.push_back("outer-end");
    }
    // The wait comes first so that the throw happens while a frame is being stepped, not inside
    // the StartSequence call.
    Sequence ThrowingInner() {
        co_await NextFrame();
        throw std::runtime_error("inner failed");
    }
    Sequence CatchingOuter() {
        try {
            co_await ThrowingInner();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    }
    // Logs only after each wait. At 60 fps 0.09 s is 5.4 frames, so the first entry comes on frame
    // 6, and ten steps fit well within the 120 frames that tests allow.
    Sequence Steps(int n) {
        for (int i = 0; i < n; ++i) {
            co_await Wait(0.09f);
            log.push_back("step");
        }
    }
    Sequence DeactivateSelfThenContinue() {
        co_await NextFrame();
        gameObject->SetActive(false);
        log.push_back("after-deactivate");  // runs: the sequence ends at its next wait
        co_await NextFrame();
        log.push_back("never");
    }
};

}  // namespace

class SequenceTest : public ::testing::Test {
protected:
    Scene scene;
    Runner* runner = nullptr;
    void SetUp() override { runner = scene.CreateObject("runner")->AddComponent<Runner>(); }
};

TEST_F(SequenceTest, StartRunsToTheFirstWaitAtOnce) {
    runner->StartSequence(runner->WaitThenMark(1.0f));
    EXPECT_EQ(runner->log, (std::vector<std::string>{"start"}));
}

TEST_F(SequenceTest, WaitIsInScaledSeconds) {
    struct Case {
        float seconds;
        // The count rounds up and is at least one: 0.09 s * 60 = 5.4 gives 6, and a wait of zero
        // still gives 1.
        long frame;  // the frame the wait ends on at 60 fps
    };
    for (Case c : {Case{0.5f, 30}, Case{0.09f, 6}, Case{0.001f, 1}, Case{0.0f, 1}}) {
        // A new scene for each case, because resumedAt is compared with a frame count that starts
        // from the scene's beginning.
        Scene s;
        auto* r = s.CreateObject("r")->AddComponent<Runner>();
        r->StartSequence(r->WaitThenMark(c.seconds));
        // The cap of 100 turns a wait that never ends into a failed comparison with -1 instead of
        // a hang.
        for (int i = 0; i < 100 && r->resumedAt < 0; ++i) s.Step(kFrame);
        EXPECT_EQ(r->resumedAt, c.frame) << c.seconds;
    }
}

TEST_F(SequenceTest, TimeScaleZeroStandsStillAndOneResumes) {
    runner->StartSequence(runner->WaitThenMark(0.5f));
    scene.time.timeScale = 0;
    scene.StepFrames(600);
    EXPECT_EQ(runner->resumedAt, -1);
    scene.time.timeScale = 1;
    scene.StepFrames(30);
    EXPECT_EQ(runner->log.back(), "done");
}

TEST_F(SequenceTest, AwaitedSequenceRunsInsideTheAwaitingOne) {
    runner->StartSequence(runner->Outer());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer-start", "inner-start"}));
    scene.Step(kFrame);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
    EXPECT_EQ(scene.sequences().Count(), 0u);
}

TEST_F(SequenceTest, FailureOfAnInnerSequenceReachesTheOuter) {
    runner->StartSequence(runner->CatchingOuter());
    scene.Step(kFrame);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"caught inner failed"}));
}

TEST_F(SequenceTest, FailureOfAStartedSequenceIsLoggedAndEndsIt) {
    // Entries logged earlier could otherwise satisfy the Contains check below.
    Debug::ClearEntries();
    auto id = runner->StartSequence(runner->ThrowingInner());
    scene.Step(kFrame);
    EXPECT_FALSE(runner->IsSequenceRunning(id));
    EXPECT_TRUE(Debug::Contains(LogType::Exception, "inner failed"));
}

TEST_F(SequenceTest, DeactivationEndsTheSequenceAndItNeverResumes) {
    runner->StartSequence(runner->Steps(10));
    scene.StepFrames(6);
    ASSERT_EQ(runner->log.size(), 1u);
    runner->gameObject->SetActive(false);
    // Switched on again at once, so that a silent log shows the sequence was ended, not merely
    // paused while its object was inactive.
    runner->gameObject->SetActive(true);
    scene.StepFrames(120);
    EXPECT_EQ(runner->log.size(), 1u);
}

TEST_F(SequenceTest, DeactivatingAParentEndsSequencesBelowIt) {
    auto* parent = scene.CreateObject("parent");
    runner->gameObject->SetParent(parent);
    runner->StartSequence(runner->Steps(10));
    parent->SetActive(false);
    parent->SetActive(true);
    scene.StepFrames(120);
    EXPECT_TRUE(runner->log.empty());
}

TEST_F(SequenceTest, SequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    runner->StartSequence(runner->DeactivateSelfThenContinue());
    scene.StepFrames(5);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"after-deactivate"}));
}

TEST_F(SequenceTest, DestroyEndsTheSequence) {
    runner->StartSequence(runner->Steps(10));
    scene.Destroy(runner->gameObject);
    scene.StepFrames(120);
    EXPECT_EQ(scene.sequences().Count(), 0u);
}

TEST_F(SequenceTest, StartOnAnInactiveObjectIsRefused) {
    runner->gameObject->SetActive(false);
    // Calling WaitThenMark only creates the sequence. Its body would log "start" as soon as it
    // ran, so an empty log shows that it never began.
    auto id = runner->StartSequence(runner->WaitThenMark(0.1f));
    EXPECT_FALSE(id);
    EXPECT_TRUE(runner->log.empty());
}

TEST_F(SequenceTest, StopEndsOneSequenceOnly) {
    auto a = runner->StartSequence(runner->Steps(3));
    runner->StartSequence(runner->WaitThenMark(0.2f));
    runner->StopSequence(a);
    // Long enough for all three steps of the stopped sequence, so their absence from the log is
    // meaningful.
    scene.StepFrames(60);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"start", "done"}));
}

// A sequence started in a component's last callback must not outlive it, whether the component
// goes alone or with its object.
TEST(SequenceTeardown, ASequenceStartedInOnDestroyEndsWithItsOwner) {
    struct StartsOnDestroy : Runner {
        // The first wait in Steps lasts six frames, so a count of zero after a single frame can't
        // come from the sequence finishing by itself.
        void OnDestroy() override { StartSequence(Steps(10)); }
    };
    for (bool wholeObject : {false, true}) {
        Scene scene;
        auto* c = scene.CreateObject("owner")->AddComponent<StartsOnDestroy>();
        if (wholeObject)
            scene.Destroy(c->gameObject);
        else
            scene.Destroy(c);
        scene.Step(kFrame);
        EXPECT_EQ(scene.sequences().Count(), 0u) << (wholeObject ? "object" : "component");
    }
}
