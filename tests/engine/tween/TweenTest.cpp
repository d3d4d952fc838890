/*
 * Checks easing curves, single tweens and sequences by stepping a scene a fixed number of frames
 * and comparing positions. A frame lasts 1/60 s, so the frame counts translate directly into tween
 * time. Tweens are created through static calls that take no scene, so the fixture makes its scene
 * current first. Later tests cover killing, overlapping tweens, delays, destroyed targets,
 * throwing callbacks and nesting in a sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // Must happen before a test creates its first tween.
    TweenTest() { scene.MakeCurrent(); }
    Scene scene;
    GameObject* Obj(const char* name = "o") { return scene.CreateObject(name); }
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    const Ease all[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                        Ease::OutCubic, Ease::InOutCubic, Ease::InSine,  Ease::OutSine,   Ease::InOutSine,
                        Ease::InExpo,   Ease::OutExpo,    Ease::InBack,  Ease::OutBack,   Ease::OutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        // Exact comparison: the ends may not be off by rounding, or a finished tween would miss
        // its target. Times outside 0 to 1 are clamped to the ends, also for the curves that
        // overshoot in between.
        EXPECT_EQ(EaseValue(e, 0), 0);
        EXPECT_EQ(EaseValue(e, 1), 1);
        EXPECT_EQ(EaseValue(e, -2), 0);
        EXPECT_EQ(EaseValue(e, 3), 1);
    }
}

TEST(EaseTest, MidpointsFollowTheCurve) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},  // 1 - (1 - t)^2
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutCubic, 0.5f, 0.875f},
    };
    // OutCubic at one half is 1 - 0.5^3 = 0.875.
    for (auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndLinearOnRequest) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    Tweens::LocalMoveX(a, 100, 1.0f);
    Tweens::LocalMoveX(b, 100, 1.0f).SetEase(Ease::Linear);
    scene.StepFrames(30);
    // Half of the second has passed: 1 - (1 - 0.5)^2 = 0.75 of the way for OutQuad, 0.5 for
    // Linear.
    EXPECT_NEAR(a->localPosition.x, 75, 1e-3);
    EXPECT_NEAR(b->localPosition.x, 50, 1e-3);
}

TEST_F(TweenTest, DurationsInScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        bool done;
        // Negative means the position is not checked.
        float x;
    } cases[] = {
        {1, 29, false, -1},  // 0.4833 s of 0.5
        {1, 30, true, 10},
        {0, 600, false, 0},  // stands still
        {0.5f, 60, true, 10},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        // A scene for each case, so neither tweens nor the time scale carry over to the next.
        Scene s;
        s.MakeCurrent();
        s.time.timeScale = c.timeScale;
        auto* o = s.CreateObject("o");
        bool completed = false;
        auto t = Tweens::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
        // At half speed 60 frames count as 60 / 60 * 0.5 = 0.5 s, exactly the duration; at scale 0
        // the tween never advances.
        s.StepFrames(c.frames);
        EXPECT_EQ(completed, c.done);
        // The handle may still be asked after the tween has finished.
        EXPECT_EQ(t.IsActive(), !c.done);
        if (c.x >= 0) {
            EXPECT_FLOAT_EQ(o->localPosition.x, c.x);
        }
    }
    // The last case's scene is gone by now, so the fixture's becomes current again.
    scene.MakeCurrent();
}

TEST_F(TweenTest, PerAxisMovesLeaveTheOtherAxesAlone) {
    auto* o = Obj();
    o->localPosition = {1, 2, 3};
    // Lasts 12 frames. It may write only y, or the change to x made halfway would be overwritten.
    Tweens::LocalMoveY(o, -150, 0.2f);
    scene.StepFrames(3);
    o->localPosition.x = 40;  // someone else moves x meanwhile
    scene.StepFrames(20);
    EXPECT_EQ(o->localPosition, Vector3(40, -150, 3));
}

TEST_F(TweenTest, WorldMoveUnderAMovedParent) {
    auto* parent = Obj("p");
    parent->localPosition = {10, 0, 0};
    auto* child = scene.CreateObject("c", parent);
    Tweens::Move(child, {20, 5, 0}, 0.1f);
    scene.StepFrames(10);
    EXPECT_EQ(child->GetPosition(), Vector3(20, 5, 0));
    // The target is in world space: 20 minus the parent's 10 leaves 10 locally.
    EXPECT_EQ(child->localPosition, Vector3(10, 5, 0));
}

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
    auto* o = Obj();
    auto* other = Obj("other");
    int completions = 0;
    Tweens::LocalMoveX(o, 100, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tweens::LocalMoveX(other, 100, 1).SetEase(Ease::Linear);
    scene.StepFrames(15);
    // Returns how many tweens were killed; the one on the other object goes on.
    EXPECT_EQ(Tweens::Kill(o), 1);
    scene.StepFrames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(o->localPosition.x, 25, 1e-3);  // stays where it was
    EXPECT_FLOAT_EQ(other->localPosition.x, 100);

    o->localPosition.x = 0;
    Tweens::LocalMoveX(o, 100, 1).OnComplete([&] { ++completions; });
    // Asked to complete, Kill moves the target to its end value and runs the callback within the
    // call, with no frame needed.
    EXPECT_EQ(Tweens::Kill(o, true), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(o->localPosition.x, 100);

    Tweens::LocalMoveX(o, 0, 1).OnComplete([&] { ++completions; });
    Tweens::LocalMoveX(other, 0, 1).OnComplete([&] { ++completions; });
    EXPECT_EQ(Tweens::KillAll(), 2);
    scene.StepFrames(90);
    // Still the one completion from before: KillAll did not complete the two tweens it stopped.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, NewerTweenOnTheSameTargetWins) {
    auto* o = Obj();
    std::vector<std::string> order;
    Tweens::LocalMoveX(o, 100, 1).SetEase(Ease::Linear).OnComplete([&] { order.push_back("old"); });
    scene.StepFrames(6);
    Tweens::LocalMoveX(o, -50, 0.5f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("new"); });
    scene.StepFrames(1);
    // The newer one took its start from the older one's value in that frame and is applied last.
    float start = 100.0f * 7 / 60;
    // The old tween gives 100 * 7 / 60 = 11.67 in this frame; the new one then covers 1/30 of the
    // way from there to -50, which gives 9.61.
    EXPECT_NEAR(o->localPosition.x, start + (-50 - start) * (1.0f / 30), 1e-3);
    scene.StepFrames(29);
    EXPECT_FLOAT_EQ(o->localPosition.x, -50);
    // Frame 66 in all. The old tween kept running underneath and ended at frame 60, after the new
    // one's end at frame 36.
    scene.StepFrames(30);
    // Then only the old one is left and it finishes at its own end.
    EXPECT_FLOAT_EQ(o->localPosition.x, 100);
    EXPECT_EQ(order, (std::vector<std::string>{"new", "old"}));
}

TEST_F(TweenTest, DelayTakesTheStartValueWhenItEnds) {
    auto* o = Obj();
    Tweens::LocalMoveX(o, 10, 0.5f).SetDelay(0.7f).SetEase(Ease::Linear);
    scene.StepFrames(30);
    EXPECT_EQ(o->localPosition.x, 0);
    o->localPosition.x = 4;  // moved before the delay ends
    scene.StepFrames(12);    // 0.7 s
    scene.StepFrames(15);    // half of the tween
    // The delay ended at frame 42 with x at 4, so halfway is 4 + (10 - 4) * 0.5 = 7. A start value
    // taken at creation would have given 5.
    EXPECT_NEAR(o->localPosition.x, 7, 1e-3);
    scene.StepFrames(15);
    EXPECT_FLOAT_EQ(o->localPosition.x, 10);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    auto* o = Obj();
    bool completed = false;
    auto t = Tweens::LocalMoveX(o, 10, 0.5f).OnComplete([&] { completed = true; });
    scene.StepFrames(5);
    // The tween has to notice this itself; nobody kills it.
    scene.Destroy(o);
    scene.StepFrames(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    auto* o = Obj();
    auto* p = Obj("p");
    // Both tweens end in the same frame, so the throw must not keep the second from reaching its
    // end.
    Tweens::LocalMoveX(o, 10, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::LocalMoveX(p, 10, 0.1f);
    scene.StepFrames(10);
    EXPECT_FLOAT_EQ(p->localPosition.x, 10);
    EXPECT_TRUE(Debug::Contains(LogType::Exception, "boom"));
}

TEST_F(TweenTest, SequenceAppendsIntervalsCallbacksAndDelay) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    std::vector<std::string> log;
    auto seq = Tweens::NewSequence()
                   .Append(Tweens::LocalMoveX(a, 10, 0.5f).SetEase(Ease::Linear))
                   .AppendInterval(0.25f)
                   .AppendCallback([&] { log.push_back("mid"); })
                   .Append(Tweens::LocalMoveX(b, 10, 1.0f).SetEase(Ease::Linear))
                   .Join(Tweens::LocalMoveY(a, 5, 1.0f).SetEase(Ease::Linear))
                   .SetDelay(0.5f)
                   .OnComplete([&] { log.push_back("done"); });
    // 0.5 + 0.25 + 1.0 s. The callback takes no time, the joined move runs alongside the one
    // before it, and the start delay is not counted.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    scene.StepFrames(30);  // the start delay
    EXPECT_NEAR(a->localPosition.x, 0, 1e-4);
    scene.StepFrames(15);
    EXPECT_NEAR(a->localPosition.x, 5, 1e-3);
    // 74 frames in all, 44 of them after the delay: one short of the 0.75 s at which the callback
    // is due.
    scene.StepFrames(15 + 14);
    EXPECT_FLOAT_EQ(a->localPosition.x, 10);
    EXPECT_TRUE(log.empty());
    scene.StepFrames(1);  // 1.25 s: the interval is over
    EXPECT_EQ(log, std::vector<std::string>{"mid"});
    scene.StepFrames(30);
    EXPECT_NEAR(b->localPosition.x, 5, 1e-3);
    // The joined move started together with b's, so both are halfway.
    EXPECT_NEAR(a->localPosition.y, 2.5f, 1e-3);
    scene.StepFrames(30);
    // Frame 135 is 2.25 s: the 0.5 s delay plus the whole duration.
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "done"}));
    EXPECT_FLOAT_EQ(b->localPosition.x, 10);
    EXPECT_FLOAT_EQ(a->localPosition.y, 5);
}

TEST_F(TweenTest, KilledSequenceStopsItsTweensAndKillByTargetSkipsNestedOnes) {
    auto* a = Obj("a");
    bool completed = false;
    auto seq = Tweens::NewSequence().Append(Tweens::LocalMoveX(a, 10, 1).SetEase(Ease::Linear)).OnComplete([&] {
        completed = true;
    });
    scene.StepFrames(30);
    // A nested tween is not found through its target; only killing the sequence stops it.
    EXPECT_EQ(Tweens::Kill(a), 0);  // inside the sequence
    seq.Kill();
    scene.StepFrames(60);
    EXPECT_FALSE(completed);
    // Stays where half a second of the move had brought it.
    EXPECT_NEAR(a->localPosition.x, 5, 1e-3);
}

}  // namespace
