#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::ui;

namespace {

std::uint32_t Rgb(std::uint32_t rgba) { return rgba >> 8; }

using DrawTest = UiFixture;

TEST_F(DrawTest, ImagesLandWhereTheLayoutPutsThemWithTheirGroupsAlpha) {
    // Lower-left quarter red, y up in layout = bottom of the picture.
    auto* red = Box("Red", {0, 0}, {540, 960});
    red->GetComponent<Image>()->color = Color::Hex(0xFF0000);
    // Upper-right quarter, faded out by its group: nothing drawn.
    auto* hidden = Box("Hidden", {540, 960}, {540, 960});
    hidden->GetComponent<Image>()->color = Color::Hex(0x0000FF);
    hidden->AddComponent<CanvasGroup>()->SetAlpha(0);
    // A scroll view clips its content to its viewport.
    auto* view = Box("View", {0, 1500}, {200, 200}, nullptr, false);
    view->AddComponent<ScrollRect>();
    auto* inside = Box("Inside", {0, 0}, {1080, 200}, view);
    inside->GetComponent<Image>()->color = Color::Hex(0x00FF00);

    OffscreenRenderer off(540, 960);
    ASSERT_TRUE(off.ok()) << off.error();
    off.RenderFrame(scene);
    struct Probe {
        int x, y;
        std::uint32_t rgb;
        bool same;
    } probes[] = {
        {10, 950, 0xFF0000, true},    // bottom-left
        {10, 10, 0xFF0000, false},    // top-left
        {530, 10, 0x0000FF, false},   // hidden by the group
        {50, 150, 0x00FF00, true},    // inside the viewport (layout y 1600 -> 160 px from the top)
        {300, 150, 0x00FF00, false},  // clipped
    };
    for (auto& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        if (p.same)
            EXPECT_EQ(Rgb(off.PixelAt(p.x, p.y)), p.rgb);
        else
            EXPECT_NE(Rgb(off.PixelAt(p.x, p.y)), p.rgb);
    }
}

}  // namespace
