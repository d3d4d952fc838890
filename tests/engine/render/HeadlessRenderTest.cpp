/*
 * Draws small scenes into an off-screen buffer and reads pixels back to check placement, draw
 * order, alpha, letterboxing and line styles. The fixture holds a scene with one camera; tests add
 * objects, render through an OffscreenRenderer and compare colours, or the names that probes wrote
 * to a shared log. Expected pixels follow from the camera: world y points up and pixel y down, so
 * at 540 x 960 the world origin lands on pixel (270, 480).
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// PixelAt packs red in the top byte and alpha in the lowest, so the shift leaves 0xRRGGBB:
// 0xFF0000FF becomes 0xFF0000.
std::uint32_t Rgb(std::uint32_t rgba) { return rgba >> 8; }

// A flat square sprite of one colour, 1 x 1 world unit.
SpritePtr Square(const std::string& name, std::uint32_t rgb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255));
    // Ten pixels at 10 pixels per unit give the side of 1 unit. The surface is handed to the
    // sprite and not freed here.
    return std::make_shared<Sprite>(name, s, 10);
}

// Records the order it was drawn in; fills a canvas rectangle so it also shows on screen.
struct Probe : Component, Drawable {
    std::vector<std::string>* log = nullptr;
    RenderLayer layer = RenderLayer::Interface;
    int order = 0;
    RectF rect{};
    Color color{};
    RenderLayer Layer() const override { return layer; }
    int SortingOrder() const override { return order; }
    void Draw(RenderContext& ctx) override {
        // The name is logged before the rectangle is looked at, so a probe with the default empty
        // rectangle still records its turn but paints nothing.
        if (log) log->push_back(gameObject->name);
        if (rect.w > 0) ctx.FillRectCanvas(rect, color);
    }
};

// The factor is returned as it is, even outside 0 to 1, which lets a test check the renderer's own
// clamping.
struct Fade : Component, RenderAlpha {
    float a = 1;
    float RenderAlphaFactor() const override { return a; }
};

class HeadlessRender : public ::testing::Test {
protected:
    void SetUp() override {
        scene.MakeCurrent();
        auto* camObj = scene.CreateObject("Main Camera");
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 4;  // 8 units tall: on 540 x 960, 120 output pixels per unit
        cam->backgroundColor = Color::Hex(0x000080);
    }
    Probe* AddProbe(const std::string& name, GameObject* parent, RenderLayer layer = RenderLayer::Interface,
                    int order = 0) {
        auto* o = scene.CreateObject(name, parent);
        auto* p = o->AddComponent<Probe>();
        // Probes made here share the fixture's log, so one list shows the order across all of
        // them.
        p->log = &log;
        p->layer = layer;
        p->order = order;
        return p;
    }
    Scene scene;
    Camera* cam = nullptr;
    // Grows with each rendered frame; clear it before a second frame if positions in it matter.
    std::vector<std::string> log;
};

TEST_F(HeadlessRender, SpritesLandWhereTheCameraPutsThemAndSurviveAPngRoundTrip) {
    auto* red = scene.CreateObject("Red");
    red->AddComponent<SpriteRenderer>()->sprite = Square("red", 0xFF0000);
    auto* green = scene.CreateObject("Green");
    green->localPosition = {1.5f, 1.5f, 0};
    auto* gr = green->AddComponent<SpriteRenderer>();
    gr->sprite = Square("green", 0x00FF00);
    gr->color = Color(1, 1, 1, 1);
    // A white-tinted-blue sprite scaled 2x at the bottom left.
    auto* blue = scene.CreateObject("Blue");
    // The centre lands on pixel (150, 720) and the doubled sprite is 240 pixels wide, so the probe
    // at (50, 820) lies 20 pixels inside its left and bottom edges.
    blue->localPosition = {-1, -2, 0};
    blue->localScale = {2, 2, 1};
    auto* br = blue->AddComponent<SpriteRenderer>();
    br->sprite = Square("white", 0xFFFFFF);
    br->color = Color::Hex(0x0000FF);

    OffscreenRenderer off(540, 960);
    ASSERT_TRUE(off.ok()) << off.error();
    off.RenderFrame(scene);

    struct Pixel {
        int x, y;
        std::uint32_t rgb;
    };
    const Pixel probes[] = {
        {270, 480, 0xFF0000},                          // red at the origin, screen centre
        {270 + 180, 480 - 180, 0x00FF00},              // green 1.5 units right and up
        {270 - 120 - 100, 480 + 240 + 100, 0x0000FF},  // blue: 2 units wide around (-1, -2)
        {10, 10, 0x000080},                            // background
        {270 + 70, 480, 0x000080},                     // just right of the red unit square
    };
    for (auto p : probes) EXPECT_EQ(Rgb(off.PixelAt(p.x, p.y)), p.rgb) << p.x << "," << p.y;

    // The process id keeps test runs at the same time from writing to the same file.
    auto path =
        std::filesystem::temp_directory_path() / ("fenwatch_render_test_" + std::to_string(::getpid()) + ".png");
    std::string err;
    ASSERT_TRUE(off.SavePng(path.string(), &err)) << err;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded surface may have another pixel format. RGBA32 puts the bytes in the order R, G,
    // B, A on either endianness, which the byte reads below depend on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    for (auto p : probes) {
        // Rows start pitch bytes apart, which can be more than width x 4, so the row offset must
        // use pitch.
        auto* px = static_cast<std::uint8_t*>(rgba->pixels) + p.y * rgba->pitch + p.x * 4;
        std::uint32_t rgb = (std::uint32_t(px[0]) << 16) | (px[1] << 8) | px[2];
        EXPECT_EQ(rgb, p.rgb) << "png " << p.x << "," << p.y;
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}

TEST_F(HeadlessRender, SaveFailsWithAMessageForAMissingFolder) {
    std::string err;
    EXPECT_FALSE(SaveScreenshot("/nonexistent-folder/x.png", &err, &scene));
    // The message has to name the path that failed, not just report a failure.
    EXPECT_NE(err.find("nonexistent-folder"), std::string::npos) << err;
    EXPECT_FALSE(SaveScreenshot("", &err, &scene));
}

TEST_F(HeadlessRender, DrawOrderIsHierarchyWorldFirstSkippingInactive) {
    auto* root = scene.CreateObject("Root");
    AddProbe("ui-a", root);
    auto* b = AddProbe("ui-b", root);
    AddProbe("ui-b-child", b->gameObject);
    // Three ways to be left out are covered from here on: an inactive object, an inactive ancestor
    // and a disabled component. None of these names may reach the log.
    AddProbe("ui-hidden", root)->gameObject->SetActive(false);
    auto* hiddenParent = scene.CreateObject("HiddenParent", root);
    AddProbe("ui-under-hidden", hiddenParent);
    hiddenParent->SetActive(false);
    AddProbe("ui-disabled", root)->SetEnabled(false);
    AddProbe("ui-c", root);
    AddProbe("world-late-order", root, RenderLayer::World, 5);
    AddProbe("world-first", root, RenderLayer::World, 0);
    // "Far" comes after "Root" in the hierarchy, yet order -1 draws its probe first: in the World
    // layer the sorting order (-1, 0, 5) wins over the position in the tree.
    AddProbe("world-negative", scene.CreateObject("Far"), RenderLayer::World, -1);

    OffscreenRenderer off(54, 96);
    off.RenderFrame(scene);
    const std::vector<std::string> expected = {"world-negative", "world-first", "world-late-order", "ui-a", "ui-b",
                                               "ui-b-child",     "ui-c"};
    EXPECT_EQ(log, expected);

    // Reordering siblings reorders the drawing.
    b->gameObject->SetAsFirstSibling();
    log.clear();
    off.RenderFrame(scene);
    // The three world probes still take entries 0 to 2, so the interface starts at 3. The child
    // moves along with its parent.
    EXPECT_EQ(log[3], "ui-b");
    EXPECT_EQ(log[4], "ui-b-child");
    EXPECT_EQ(log[5], "ui-a");
}

TEST_F(HeadlessRender, InterfaceDrawsOverWorldAndAlphaComposesDownTheTree) {
    auto* world = scene.CreateObject("World");
    world->AddComponent<SpriteRenderer>()->sprite = Square("w", 0xFFFFFF);
    auto* canvas = scene.CreateObject("Canvas");
    // Keeps its factor of 1 for the first frame, so the overlay gets 1 x 0.5.
    auto* fade = canvas->AddComponent<Fade>();
    auto* group = scene.CreateObject("Group", canvas);
    group->AddComponent<Fade>()->a = 0.5f;
    auto* p = AddProbe("Overlay", group);
    p->rect = {0, 0, 1080, 1920};
    p->color = Color::Hex(0x000000);

    OffscreenRenderer off(540, 960);
    off.RenderFrame(scene);
    // Black at half alpha over the white sprite.
    std::uint32_t mid = off.PixelAt(270, 480);
    // 255 x 0.5 is 127.5, and the tolerance absorbs rounding. The shift by 24 reads red, which is
    // enough because the result is grey.
    EXPECT_NEAR(int((mid >> 24) & 0xFF), 128, 2);

    fade->a = 0;  // a fully faded ancestor hides the whole subtree
    off.RenderFrame(scene);
    EXPECT_EQ(Rgb(off.PixelAt(270, 480)), 0xFFFFFFu);

    // Each factor is clamped before multiplying: 3 becomes 1, and 1 x 0.5 gives the same grey as
    // before. Clamping just the product, 1.5, would give solid black.
    fade->a = 3;  // factors are clamped to [0, 1]
    off.RenderFrame(scene);
    EXPECT_NEAR(int((off.PixelAt(270, 480) >> 24) & 0xFF), 128, 2);
}

TEST_F(HeadlessRender, LetterboxBarsStayOutsideTheCanvas) {
    auto* o = scene.CreateObject("Full");
    auto* p = AddProbe("Full", o);
    p->rect = {-500, -500, 3000, 3000};  // far larger than the canvas
    p->color = Color::Hex(0xFF0000);
    // At half scale the canvas is 540 pixels wide and spans x 230 to 770, so 500 is inside it
    // while 100 and 900 fall in the bars.
    OffscreenRenderer off(1000, 960);  // too wide: 230 px bars at each side
    off.RenderFrame(scene);
    EXPECT_EQ(Rgb(off.PixelAt(500, 480)), 0xFF0000u);
    EXPECT_NE(Rgb(off.PixelAt(100, 480)), 0xFF0000u);
    EXPECT_NE(Rgb(off.PixelAt(900, 480)), 0xFF0000u);
}

TEST_F(HeadlessRender, LinesDrawSolidAndDashed) {
    auto* o = scene.CreateObject("Route");
    auto* line = o->AddComponent<LineRenderer>();
    line->color = Color::Hex(0xFFFF00);
    // 0.2 units are 24 pixels, 12 on each side of the centre line, so the sample 60 pixels above
    // the first leg must show background.
    line->width = 0.2f;
    line->SetPositionCount(3);
    line->SetPosition(0, {-2, 0, 0});
    line->SetPosition(1, {0, 0, 0});
    line->SetPosition(2, {0, 2, 0});
    // With three points the last valid index is 2.
    EXPECT_THROW(line->SetPosition(3, {}), std::out_of_range);

    OffscreenRenderer off(540, 960);
    off.RenderFrame(scene);
    EXPECT_EQ(Rgb(off.PixelAt(270 - 120, 480)), 0xFFFF00u);  // on the first leg
    EXPECT_EQ(Rgb(off.PixelAt(270, 480 - 120)), 0xFFFF00u);  // on the second leg
    EXPECT_EQ(Rgb(off.PixelAt(270 - 120, 480 - 60)), 0x000080u);

    line->style = LineStyle::Dashed;
    off.RenderFrame(scene);
    int on = 0, offPx = 0;
    // Scans 220 pixels along the first leg, staying 10 pixels clear of both ends. The conditional
    // picks which counter to raise. A solid line would fail the gap count and a missing one the
    // lit count.
    for (int x = 270 - 230; x < 270 - 10; ++x) (Rgb(off.PixelAt(x, 480)) == 0xFFFF00u ? on : offPx)++;
    EXPECT_GT(on, 40);
    EXPECT_GT(offPx, 40);

    line->style = LineStyle::Dotted;
    off.RenderFrame(scene);
    int dots = 0;
    bool inDot = false;
    for (int x = 270 - 230; x < 270 - 10; ++x) {
        bool lit = Rgb(off.PixelAt(x, 480)) == 0xFFFF00u;
        // Counts changes from unlit to lit, so a dot several pixels wide counts once.
        if (lit && !inDot) ++dots;
        inDot = lit;
    }
    EXPECT_GE(dots, 3);

    // Far-away points with a fine pattern still draw in bounded time.
    line->textureScale = {50, 1};
    // This point is 120 million pixels left of the centre, far too long a line to walk dash by
    // dash. Point 1 stays at the origin. No pixel is checked here; the frame just has to finish.
    line->SetPosition(0, {-1e6f, 0.1f, 0});
    line->SetPosition(2, {1e6f, 1e5f, 0});
    off.RenderFrame(scene);

    line->SetPositionCount(0);  // no points: nothing drawn, nothing fails
    off.RenderFrame(scene);
    EXPECT_EQ(Rgb(off.PixelAt(270 - 120, 480)), 0x000080u);
}

}  // namespace
