#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTransform.h"

using engine::CameraView;
using engine::CanvasTransform;
using engine::Vector2;

namespace {

struct FitCase {
    float w, h;
    float scale;
    Vector2 offset;
};

TEST(Letterbox, FitsTheReferenceCanvas) {
    // Scale is the smaller of w/1080 and h/1920, and the leftover space is halved. For 1920x1080
    // that is 1080/1920 = 0.5625, a canvas 607.5 wide, and (1920 - 607.5) / 2 = 656.25.
    const FitCase cases[] = {
        {540, 960, 0.5f, {0, 0}},             // the start size: exact half
        {1080, 1920, 1.0f, {0, 0}},           // the reference size
        {1000, 960, 0.5f, {230, 0}},          // too wide: bars left and right
        {540, 1200, 0.5f, {0, 120}},          // too tall: bars top and bottom
        {1920, 1080, 0.5625f, {656.25f, 0}},  // landscape desktop
    };
    for (const auto& c : cases) {
        auto t = CanvasTransform::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(t.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(t.offset.x, c.offset.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(t.offset.y, c.offset.y) << c.w << "x" << c.h;
        // The canvas corners land on the viewport corners and map back.
        Vector2 br = t.CanvasToScreen({1080, 1920});
        EXPECT_NEAR(br.x, c.offset.x + 1080 * c.scale, 1e-3);
        Vector2 back = t.ScreenToCanvas(t.CanvasToScreen({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 456, 1e-3);
    }
}

TEST(Letterbox, BarsAreNotCanvasAndEmptyOutputStaysFinite) {
    auto t = CanvasTransform::Fit(1000, 960);
    // The canvas covers x from 230 to 770 here, so 100 falls in the left bar and 780 in the right.
    EXPECT_FALSE(t.OnCanvas({100, 500}));
    EXPECT_TRUE(t.OnCanvas({500, 500}));
    EXPECT_FALSE(t.OnCanvas({780, 500}));

    auto minimised = CanvasTransform::Fit(0, 0);
    Vector2 p = minimised.ScreenToCanvas({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(CameraMaths, WorldIsYUpAndRoundTrips) {
    CameraView v;
    v.center = {2, -1};
    v.orthographicSize = 4;  // 8 units tall: 240 canvas pixels per unit
    // 1920 canvas pixels over 2 * 4 units gives 240.
    EXPECT_FLOAT_EQ(v.PixelsPerUnit(), 240);
    Vector2 c = v.WorldToCanvas({2, -1});
    EXPECT_FLOAT_EQ(c.x, 540);
    EXPECT_FLOAT_EQ(c.y, 960);
    // One unit right and one up of the centre: 540 + 240 and 960 - 240, as canvas y grows
    // downwards.
    Vector2 up = v.WorldToCanvas({3, 0});
    EXPECT_FLOAT_EQ(up.x, 780);
    EXPECT_FLOAT_EQ(up.y, 720);  // higher in the world is higher on the screen

    const Vector2 points[] = {{0, 0}, {-3.5f, 7.25f}, {100, -40}, {0.433f, 0.75f}};
    for (auto p : points) {
        Vector2 back = v.CanvasToWorld(v.WorldToCanvas(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    auto b = v.WorldBounds();
    EXPECT_FLOAT_EQ(b.h, 8);
    EXPECT_FLOAT_EQ(b.w, 4.5f);
    // The width is 1080 / 240 = 4.5 units, so the left edge lies half of that from the centre.
    EXPECT_FLOAT_EQ(b.x, 2 - 2.25f);
}

// A fitted view puts the world rectangle inside the area, touching it on the tighter side and
// centred on the other, whatever its aspect and wherever the area lies on the canvas.
TEST(CameraMaths, FittingFillsTheAreaOnTheTighterSide) {
    struct Case {
        engine::RectF world, area;
        bool wide;  // the width is the tighter side
    };
    const Case cases[] = {
        {{-5.6f, -7.25f, 11.7f, 14.5f}, {12, 272, 896, 1376}, true},  // a level left of the strip
        {{-5.6f, -7.25f, 11.7f, 14.5f}, {0, 600, 1080, 400}, false},  // a low, wide band
        {{10, 20, 4, 1}, {300, 100, 200, 1700}, true},                // off the origin
        {{-1, -1, 2, 2}, {0, 0, 1080, 1920}, true},                   // the whole canvas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area.x) + "," + std::to_string(c.area.y));
        const CameraView v = CameraView::Fitting(c.world, c.area);
        const Vector2 a = v.WorldToCanvas({c.world.x, c.world.y + c.world.h});  // top left
        const Vector2 b = v.WorldToCanvas({c.world.x + c.world.w, c.world.y});  // bottom right
        EXPECT_GE(a.x, c.area.x - 0.01f);
        EXPECT_GE(a.y, c.area.y - 0.01f);
        EXPECT_LE(b.x, c.area.x + c.area.w + 0.01f);
        EXPECT_LE(b.y, c.area.y + c.area.h + 0.01f);
        EXPECT_NEAR((a.x + b.x) / 2, c.area.x + c.area.w / 2, 0.01f);
        EXPECT_NEAR((a.y + b.y) / 2, c.area.y + c.area.h / 2, 0.01f);
        if (c.wide)
            EXPECT_NEAR(b.x - a.x, c.area.w, 0.01f);
        else
            EXPECT_NEAR(b.y - a.y, c.area.h, 0.01f);
    }
    // Nothing to fit, or nowhere to fit it: the default view, not a division by zero.
    for (const Case& c : {Case{{0, 0, 0, 3}, {0, 0, 100, 100}, true}, Case{{0, 0, 3, 3}, {0, 0, 100, 0}, true}}) {
        const CameraView v = CameraView::Fitting(c.world, c.area);
        EXPECT_FLOAT_EQ(v.orthographicSize, CameraView{}.orthographicSize);
    }
}

TEST(CameraMaths, MainCameraFollowsItsObjectAndSkipsInactive) {
    engine::Scene scene;
    scene.MakeCurrent();
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    EXPECT_FLOAT_EQ(engine::Camera::MainView().orthographicSize, 5);

    // The inactive camera is created first, so taking simply the first camera would fail below.
    auto* off = scene.CreateObject("Off");
    off->AddComponent<engine::Camera>();
    off->SetActive(false);
    auto* on = scene.CreateObject("Main Camera");
    auto* cam = on->AddComponent<engine::Camera>();
    cam->orthographicSize = 3;
    on->localPosition = {4, 5, -10};

    EXPECT_EQ(engine::Camera::Main(), cam);
    auto v = engine::Camera::MainView();
    EXPECT_FLOAT_EQ(v.center.x, 4);
    EXPECT_FLOAT_EQ(v.center.y, 5);
    Vector2 mid = cam->WorldToCanvas({4, 5});
    EXPECT_FLOAT_EQ(mid.x, 540);
    EXPECT_FLOAT_EQ(mid.y, 960);
}

}  // namespace
