// 9-slice sprites drawn from pictures at their output size: the pictures must show what the
// nine slices show (within a step of a colour channel: the picture is stored before it is
// tinted and blended), be made only once a panel keeps its size, and follow every change.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// 16 x 16 with a 5-pixel border: each slice its own colour, the corners fading out, so a slice
// stretched or placed wrongly shows, and so does blending.
SpritePtr Panel() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int col = x < 5 ? 0 : (x < 11 ? 1 : 2), row = y < 5 ? 0 : (y < 11 ? 1 : 2);
            const bool corner = col != 1 && row != 1;
            const Uint8 a = corner ? Uint8(255 - 20 * (std::abs(x - 8) + std::abs(y - 8))) : 255;
            static_cast<Uint32*>(s->pixels)[y * 16 + x] =
                SDL_MapRGBA(s->format, Uint8(60 + 80 * col), Uint8(40 + 90 * row), Uint8(200 - 7 * x), a);
        }
    return std::make_shared<Sprite>("panel", s, 10, Vector2{0.5f, 0.5f}, SpriteBorder{5, 5, 5, 5});
}

struct PanelDrawable : Component, Drawable {
    SpritePtr sprite;
    RectF rect{};  // canvas pixels
    Color tint{};
    RenderLayer Layer() const override { return RenderLayer::Interface; }
    void Draw(RenderContext& ctx) override { ctx.DrawSpriteCanvas(*sprite, rect, tint); }
};

// The largest difference of any channel of any pixel.
int MaxDifference(const OffscreenRenderer& a, const OffscreenRenderer& b) {
    int worst = 0;
    for (int y = 0; y < a.surface()->h; ++y)
        for (int x = 0; x < a.surface()->w; ++x) {
            const std::uint32_t p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            for (int shift = 8; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    return worst;
}

class SlicedPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.MakeCurrent();
        scene.CreateObject("Main Camera")->AddComponent<Camera>()->backgroundColor = Color::Hex(0x306050);
        panel = scene.CreateObject("Panel")->AddComponent<PanelDrawable>();
        panel->sprite = Panel();
        panel->rect = {101, 203, 517, 131};  // odd canvas pixels: half output pixels at 0.5 scale
        // The software renderer draws slices cheaply and leaves pictures off; switched on here.
        pictures.renderer()->slicedPictures = true;
    }
    int Difference() {
        pictures.RenderFrame(scene);
        plain.RenderFrame(scene);
        return MaxDifference(pictures, plain);
    }
    long Made() { return pictures.renderer() ? pictures.renderer()->pictures().pictureDraws() : 0; }
    Scene scene;
    PanelDrawable* panel = nullptr;
    OffscreenRenderer pictures{540, 960}, plain{540, 960};
};

}  // namespace

TEST_F(SlicedPictureTest, APictureIsMadeOnceAPanelKeepsItsSizeAndShowsWhatTheSlicesShow) {
    ASSERT_TRUE(pictures.ok() && plain.ok());
    EXPECT_FALSE(plain.renderer()->slicedPictures) << "software renderers draw the slices";
    EXPECT_EQ(Difference(), 0) << "first frame: drawn directly";
    EXPECT_EQ(Made(), 0);
    EXPECT_LE(Difference(), 1) << "second frame: from the picture";
    EXPECT_EQ(Made(), 1);

    struct Case {
        const char* what;
        std::function<void()> change;
        long made;  // pictures made over the two frames after the change
    };
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"the panel fades",
         [&] {
             panel->tint = {1, 1, 1, 0.4f};
         },
         0},
        {"the panel is tinted",
         [&] {
             panel->tint = {1, 0.5f, 0.25f, 1};
         },
         0},
        {"the panel moves by whole pixels", [&] { panel->rect.x += 40; }, 0},
        {"the panel moves within a pixel", [&] { panel->rect.y += 1; }, 1},
        {"the panel grows", [&] { panel->rect.w += 60; }, 1},
        {"the panel shrinks below its corners",
         [&] {
             panel->rect = {30, 40, 14, 12};
         },
         1},
    };
    for (const auto& c : cases) {
        const long before = Made();
        c.change();
        EXPECT_LE(Difference(), 1) << c.what;
        EXPECT_LE(Difference(), 1) << c.what << ", a frame later";
        EXPECT_EQ(Made() - before, c.made) << c.what;
    }
}

TEST_F(SlicedPictureTest, APanelResizedEveryFrameIsDrawnDirectlyAndUnusedPicturesAreFreed) {
    ASSERT_TRUE(pictures.ok() && plain.ok());
    for (int frame = 0; frame < 30; ++frame) {
        panel->rect.w = 300.0f + 4 * frame;
        EXPECT_EQ(Difference(), 0) << "frame " << frame;
    }
    EXPECT_EQ(Made(), 0);

    // A picture that is no longer asked for is dropped, and made again when it is.
    Difference();
    Difference();
    ASSERT_EQ(Made(), 1);
    panel->gameObject->SetActive(false);
    for (int frame = 0; frame < 200; ++frame) pictures.RenderFrame(scene);
    panel->gameObject->SetActive(true);
    EXPECT_EQ(Difference(), 0);
    EXPECT_LE(Difference(), 1);
    EXPECT_EQ(Made(), 2);
}
