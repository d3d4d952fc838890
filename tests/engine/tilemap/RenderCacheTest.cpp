// The renderer's two caches: the tile maps at the bottom of the world drawn once into a texture,
// and frames that would draw nothing new skipped. After every kind of change the cached output
// must match a renderer that draws everything every frame, pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"

using namespace engine;

namespace {

// The colour is packed as 0xRRGGBB and split by shifts: 0x2040FF gives red 0x20, green 0x40 and
// blue 0xFF, with alpha always full.
SpritePtr Square(const std::string& name, std::uint32_t rgb, float ppu = 20) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255));
    return std::make_shared<Sprite>(name, s, ppu);
}

// The tile refers to its picture by name only, so the name must match a sprite in the library
// given to the TilemapRenderer.
TileRef MakeTile(const std::string& sprite) {
    auto t = std::make_shared<LevelTile>();
    t->name = sprite;
    t->sprite = sprite;
    return t;
}

// Compares the visible bytes of each row, 120 * 4 = 480 here, and steps by each surface's own
// pitch, because padding at the end of a row may differ without meaning anything.
bool SamePixels(const OffscreenRenderer& a, const OffscreenRenderer& b) {
    SDL_Surface* x = a.surface();
    SDL_Surface* y = b.surface();
    if (x->w != y->w || x->h != y->h) return false;
    for (int row = 0; row < x->h; ++row)
        if (std::memcmp(static_cast<const char*>(x->pixels) + row * x->pitch,
                        static_cast<const char*>(y->pixels) + row * y->pitch, std::size_t(x->w) * 4) != 0)
            return false;
    return true;
}

// One scene is drawn by two renderers of the same size: "cached" is the one under test, and
// "plain", with its static layer cache off, supplies the expected picture.
class RenderCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.MakeCurrent();
        library.Add(Square("red", 0xFF0000));
        library.Add(Square("white", 0xFFFFFF));
        library.Add(Square("blue", 0x2040FF));
        red = MakeTile("red");
        white = MakeTile("white");
        cover = MakeTile("blue");
        cam = scene.CreateObject("Main Camera")->AddComponent<Camera>();
        cam->orthographicSize = 2;
        for (const char* name : {"Ground", "Cover"}) {
            auto* o = scene.CreateObject(name);
            maps.push_back(o->AddComponent<Tilemap>());
            auto* r = o->AddComponent<TilemapRenderer>();
            r->library = &library;
            // The size is read after push_back, so Ground gets order 1 and Cover 2; the hero's 10
            // puts it above both.
            r->sortingOrder = int(maps.size());
            renderers.push_back(r);
        }
        // Fills 7 * 9 = 63 cells in a checkerboard. For a negative odd sum the remainder is -1,
        // which still counts as true, so the pattern continues across zero.
        for (int x = -3; x <= 3; ++x)
            for (int y = -4; y <= 4; ++y) maps[0]->SetTile({x, y, 0}, (x + y) % 2 ? red : white);
        maps[1]->SetTile({0, 0, 0}, cover);
        // Half transparent, so the result depends on how the cover blends with the ground below
        // it.
        maps[1]->SetColor({1, 1, 1, 0.5f});
        hero = scene.CreateObject("Hero")->AddComponent<SpriteRenderer>();
        hero->sprite = library.Get("blue");
        hero->sortingOrder = 10;
        plain.renderer()->cacheStaticLayer = false;
    }
    // Renders both; true when the cached one matches the plain one.
    bool Matches() {
        // Each call renders exactly one frame per renderer, and the counts and flags checked by
        // the tests rely on that.
        cached.RenderFrame(scene);
        plain.RenderFrame(scene);
        return SamePixels(cached, plain);
    }
    Scene scene;
    SpriteLibrary library;
    Camera* cam = nullptr;
    TileRef red, white, cover;
    std::vector<Tilemap*> maps;
    std::vector<TilemapRenderer*> renderers;
    SpriteRenderer* hero = nullptr;
    // Declared after the scene and the library, and therefore destroyed before them.
    OffscreenRenderer cached{120, 200}, plain{120, 200};
};

}  // namespace

TEST_F(RenderCacheTest, TheTileLayerIsRedrawnOnlyWhenTilesCoverOrCameraChange) {
    ASSERT_TRUE(cached.ok() && plain.ok());
    ASSERT_TRUE(Matches());
    // The first frame has to draw the layer once; the cases below count from there.
    EXPECT_EQ(cached.renderer()->staticLayerDraws(), 1);

    struct Case {
        const char* what;
        std::function<void()> change;
        bool redraws;
    };
    // The cases run in order on one scene and their changes add up: the tile added at (6, -5) is
    // the one a later case clears. Only the first two, which leave the maps and the camera alone,
    // may reuse the layer.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the hero moves",
         [&] {
             hero->gameObject->localPosition = {0.7f, 0.4f, 0};
         },
         false},
        {"a tile changes",
         [&] {
             // The sum 1 + 1 is even, so this cell was white and red is a real change.
             maps[0]->SetTile({1, 1, 0}, red);
         },
         true},
        {"a tile is cleared",
         [&] {
             maps[0]->SetTile({-1, 0, 0}, nullptr);
         },
         true},
        {"the cover fades",
         [&] {
             maps[1]->SetColor({1, 1, 1, 0.2f});
         },
         true},
        {"the camera moves",
         [&] {
             cam->gameObject->localPosition = {0.5f, -0.25f, -10};
         },
         true},
        {"the camera zooms", [&] { cam->orthographicSize = 2.5f; }, true},
        // From here the maps cover only the middle of the output: only the drawn part is copied.
        {"the camera zooms out past the maps' edges", [&] { cam->orthographicSize = 9; }, true},
        {"a tile is added beyond the edge",
         [&] {
             maps[0]->SetTile({6, -5, 0}, red);
         },
         true},
        {"the outermost tiles are cleared",
         [&] {
             // Clearing the added tile and the whole column x = 3 shrinks the area the maps cover,
             // so no pixels of the old edge may remain.
             maps[0]->SetTile({6, -5, 0}, nullptr);
             for (int y = -4; y <= 4; ++y) maps[0]->SetTile({3, y, 0}, nullptr);
         },
         true},
        {"the cover map is switched off", [&] { renderers[1]->SetEnabled(false); }, true},
        {"the ground map moves",
         [&] {
             maps[0]->gameObject->localPosition = {0.1f, 0, 0};
         },
         true},
    };
    for (const auto& c : cases) {
        // The counter keeps rising, so only its difference is checked: a changed layer must be
        // redrawn once, not several times.
        const long before = cached.renderer()->staticLayerDraws();
        c.change();
        EXPECT_TRUE(Matches()) << c.what;
        EXPECT_EQ(cached.renderer()->staticLayerDraws() - before, c.redraws ? 1 : 0) << c.what;
    }
}

TEST_F(RenderCacheTest, UnchangedFramesAreSkippedAndAnyChangeIsDrawn) {
    Renderer& r = *cached.renderer();
    // Set on the cached renderer only; the plain one keeps drawing and remains the reference.
    r.skipUnchangedFrames = true;
    cached.RenderFrame(scene);
    EXPECT_TRUE(r.lastFrameDrawn());
    cached.RenderFrame(scene);
    EXPECT_FALSE(r.lastFrameDrawn());

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the hero moves",
         [&] {
             hero->gameObject->localPosition = {0.3f, 0, 0};
         }},
        {"the hero is tinted",
         [&] {
             hero->color = {1, 0.5f, 0.5f, 1};
         }},
        {"the hero is hidden", [&] { hero->gameObject->SetActive(false); }},
        {"a tile changes",
         [&] {
             // The sum 0 + 1 is odd, so this cell was red before.
             maps[0]->SetTile({0, 1, 0}, white);
         }},
        {"the camera moves",
         [&] {
             cam->gameObject->localPosition = {0, 0.5f, -10};
         }},
        {"the window asks for it", [&] { r.Invalidate(); }},
    };
    // Each change is followed by two frames: the one inside Matches must be drawn and correct, and
    // the next, with nothing new, must be skipped. Invalidate changes nothing in the scene, yet
    // its frame must be drawn as well.
    for (const auto& c : cases) {
        c.change();
        EXPECT_TRUE(Matches()) << c.what;
        EXPECT_TRUE(r.lastFrameDrawn()) << c.what;
        cached.RenderFrame(scene);
        EXPECT_FALSE(r.lastFrameDrawn()) << c.what << ", then nothing";
    }
}
