/*
 * Checks how anchors, pivot, anchored position and size delta combine into a world rect, on a
 * canvas that measures 1080 by 1920 with y growing upward. Objects hang under the fixture's
 * canvas, and a rect is given as x, y, width, height. Moves made by tweens show only once the
 * scene is stepped, so those tests run frames before they read a rect again.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using namespace engine::ui;

namespace {

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, LaysOutInTheParentRect) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;
    } cases[] = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -100}, {40, 50, 1000, 1820}},
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 150}, {0, 1750, 1080, 150}},
        {"top-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {970, 1860, 100, 50}},
    };
    // Size is the anchor span plus sizeDelta, placed by the pivot. For the top strip the width is
    // 1080 + 0, the pivot sits at 1920 - 20 = 1900 on its top edge, and the bottom is 1900 - 150 =
    // 1750.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* o = scene.CreateObject(c.what, canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.size;
        rt->SetAnchoredPosition(c.pos);
        EXPECT_EQ(rt->WorldRect(), c.expected);
    }
}

TEST_F(RectTransformTest, NestedRectsFollowTheParentAndLocalMoves) {
    auto* panel = Box("Panel", {100, 200}, {400, 300});
    auto* child = scene.CreateObject("Child", panel);
    auto* rt = child->AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {-20, 50};
    // The panel spans x 100 to 500 and its top is at 200 + 300 = 500, so the child is 400 - 20 =
    // 380 wide, starts at 110 and hangs down to 450.
    EXPECT_EQ(rt->WorldRect(), (Rect{110, 450, 380, 50}));
    // A local-move tween of the panel moves the child with it.
    Tweens::LocalMoveY(panel, 0, 0.1f);
    // Six frames of 1/60 s cover the 0.1 s tween, so the panel has reached y 0.
    scene.StepFrames(6);
    EXPECT_EQ(rt->WorldRect(), (Rect{110, 250, 380, 50}));
    // A plain object in between (no rect of its own) passes its parent's rect through.
    auto* plain = scene.CreateObject("Plain", panel);
    auto* deep = scene.CreateObject("Deep", plain);
    auto* drt = deep->AddComponent<RectTransform>();
    drt->Stretch();
    EXPECT_EQ(drt->WorldRect(), (Rect{100, 0, 400, 300}));
}

TEST_F(RectTransformTest, CanvasPositionMovesThePivotPoint) {
    auto* strip = Box("Strip", {50, 60}, {100, 100});
    auto* rt = strip->GetComponent<RectTransform>();
    EXPECT_EQ(rt->CanvasPosition(), Vector2(50, 60));
    rt->MoveCanvasY(900, 0.1f);
    scene.StepFrames(6);
    EXPECT_EQ(rt->CanvasPosition(), Vector2(50, 900));
    // Box anchors at the canvas's lower-left corner, so both positions have the same origin and
    // must agree.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(50, 900));
}

}  // namespace
