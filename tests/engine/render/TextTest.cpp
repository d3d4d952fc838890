/*
 * Checks text drawing and layout with the real font. Drawing tests put a Label in a scene, render
 * it off screen and search the pixels for ink; layout tests ask TextRenderer directly for sizes
 * and lines. Sizes are compared with each other instead of with fixed numbers, so the checks do
 * not rest on exact glyph widths. Without the font the fixture's tests are skipped, while the
 * missing-font test still runs.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

struct Label : Component, Drawable {
    std::string text;
    RectF rect;
    TextStyle style;
    RenderLayer Layer() const override { return RenderLayer::Interface; }
    void Draw(RenderContext& ctx) override { ctx.DrawTextCanvas(text, rect, style); }
};

// The bounding box (output pixels) of everything that is not the background.
struct Ink {
    // Starts as an inside-out box, so the first ink pixel sets all four edges and `any` stays
    // false until then.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool any() const { return x1 >= 0; }
};

// Colours are compared as 0xRRGGBB, with alpha shifted out. `seen` is written only if a pixel
// matches `want` exactly, so the caller must set it beforehand; a `want` equal to the background
// is never found.
Ink FindInk(OffscreenRenderer& off, std::uint32_t background, std::uint32_t* seen = nullptr, std::uint32_t want = 0) {
    Ink k;
    for (int y = 0; y < off.surface()->h; ++y)
        for (int x = 0; x < off.surface()->w; ++x) {
            std::uint32_t p = off.PixelAt(x, y) >> 8;
            if (p == background) continue;
            if (seen && p == want) *seen = p;
            k.x0 = std::min(k.x0, x);
            k.y0 = std::min(k.y0, y);
            k.x1 = std::max(k.x1, x);
            k.y1 = std::max(k.y1, y);
        }
    return k;
}

class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also skips the test body, which would otherwise use a null `label`.
        if (!TextRenderer::Shared().Available()) GTEST_SKIP() << "the DejaVu font is not installed";
        scene.MakeCurrent();
        scene.CreateObject("Main Camera")->AddComponent<Camera>()->backgroundColor = Color::Hex(0x000000);
        label = scene.CreateObject("Label")->AddComponent<Label>();
        label->rect = {100, 100, 880, 400};
        label->style.fontSize = 60;
        label->style.color = Color::Hex(0xFFFFFF);
    }
    Scene scene;
    Label* label = nullptr;
    OffscreenRenderer off{540, 960};
};

TEST_F(TextDrawing, AlignmentPlacesTheInkInsideTheRectangle) {
    label->text = "Wood";
    const struct {
        TextAlign align;
        TextVAlign valign;
    } cases[] = {{TextAlign::Left, TextVAlign::Top},
                 {TextAlign::Center, TextVAlign::Middle},
                 {TextAlign::Right, TextVAlign::Bottom}};
    std::vector<Ink> inks;
    for (auto c : cases) {
        label->style.align = c.align;
        label->style.valign = c.valign;
        off.RenderFrame(scene);
        Ink k = FindInk(off, 0);
        ASSERT_TRUE(k.any());
        // Inside the rectangle (50..490 x 50..250 output pixels).
        EXPECT_GE(k.x0, 50);
        EXPECT_LE(k.x1, 490);
        EXPECT_GE(k.y0, 50);
        EXPECT_LE(k.y1, 250);
        inks.push_back(k);
    }
    // The rectangle runs from 50 to 490, so the ink may start up to 9 pixels in and end up to 14
    // short, which leaves room for the blank sides of glyphs.
    EXPECT_LT(inks[0].x0, 60);   // left edge
    EXPECT_GT(inks[2].x1, 475);  // right edge
    EXPECT_LT(inks[0].y0, inks[1].y0);
    EXPECT_LT(inks[1].y0, inks[2].y0);
    // The rectangle's middle is (50 + 490) / 2 = 270.
    EXPECT_NEAR((inks[1].x0 + inks[1].x1) / 2.0, 270, 4);
}

TEST_F(TextDrawing, ColourTagsColourTheirRun) {
    label->text = "<color=#FF0000>||||</color>";
    label->style.bold = true;
    off.RenderFrame(scene);
    std::uint32_t seen = 0;
    FindInk(off, 0, &seen, 0xFF0000);
    // Needs at least one fully covered pixel: edges blended with the black background are darker
    // than pure red and do not count.
    EXPECT_EQ(seen, 0xFF0000u);
}

TEST_F(TextDrawing, WrapsAtWordsAndBreaksAtNewlines) {
    TextRenderer& t = TextRenderer::Shared();
    TextStyle s;
    s.fontSize = 40;
    // A width of 0 sets no limit, so `one` is the size on a single line.
    Vector2 one = t.Measure("Chop wood before night", s, 0);
    Vector2 wrapped = t.Measure("Chop wood before night", s, one.x * 0.6f);
    EXPECT_LE(wrapped.x, one.x * 0.6f);
    EXPECT_GT(wrapped.y, one.y * 1.5f);
    Vector2 broken = t.Measure("Chop\nwood", s, 0);
    EXPECT_GT(broken.y, one.y * 1.5f);
    EXPECT_LT(broken.x, one.x * 0.5f);
    s.wrap = false;
    // With wrapping off the width limit is ignored and the height stays that of one line.
    EXPECT_FLOAT_EQ(t.Measure("Chop wood before night", s, one.x * 0.6f).y, one.y);
    // Tags take no room.
    s.wrap = true;
    EXPECT_FLOAT_EQ(t.Measure("<color=#FF0000>Chop</color>", s).x, t.Measure("Chop", s).x);

    // The limit just fits "a bb", so "cc" moves down and splits the green run over two lines; "dd"
    // no longer fits beside it and takes the third.
    auto lines = t.Layout(ParseColorTags("a <color=#00FF00>bb cc</color> dd", Color{}), 40, false,
                          t.Measure("a bb", s).x + 1, true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].runs.back().text, "bb");  // the blank at the break is dropped
    ASSERT_EQ(lines[1].runs.size(), 1u);         // even when it belongs to the next run
    EXPECT_EQ(lines[1].runs.front().text, "cc");
    EXPECT_EQ(lines[1].runs.front().color, Color::Hex(0x00FF00));
    EXPECT_EQ(lines[2].runs.front().text, "dd");
}

TEST(TextFont, AMissingFontDrawsNothingAndFailsNothing) {
    // A separate renderer, so the shared one keeps its font.
    TextRenderer t("/no/such/font.ttf");
    EXPECT_FALSE(t.Available());
    EXPECT_EQ(t.Measure("Hello", TextStyle{}).x, 0);
}

}  // namespace
