/*
 * Checks painted pictures by comparing pixels and counting how often their recipes run. The first
 * test clips equal pictures by a shape, by a mask and by a mask of the wrong size, then compares
 * them with an unclipped one. The others drive a sprite library, where a counter raised inside
 * each recipe shows when painting happens: at once for a painted sprite, at the first Get for a
 * lazy one. Pixels may be released between reads, so the tests also compare what comes back
 * afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

// A mask made once clips exactly as the shape it was made from; a mask of another size is
// refused and leaves the picture as it was.
TEST(Painter, AMadeMaskClipsAsItsShape) {
    // Each call paints the same picture afresh, so a difference between two surfaces can only come
    // from the clipping.
    auto paint = [] {
        Painter p(40, 30);
        p.FillGradient(Shape::RoundRect({2, 2, 36, 26}, 6), Color::Hex(0x4A90C8), Color::Hex(0xF28C38));
        p.Shadow(Shape::Circle({20, 15}, 9), {0, 0, 0, 0.4f}, 3, {1, 2});
        return p;
    };
    const Shape clip = Shape::Hexagon({20, 15}, 14.5f);
    Painter byShape = paint(), byMask = paint(), wrongSize = paint();
    byShape.ClipTo(clip);
    byMask.ClipTo(Painter::Coverage(40, 30, clip));
    // 30x40 holds the same 1200 values as 40x30, so a check on the number of values alone would
    // let this mask through.
    wrongSize.ClipTo(Painter::Coverage(30, 40, clip));
    // The caller owns what ToSurface returns, hence the deleter. The last surface is never clipped
    // and is the reference for the other three.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> a(byShape.ToSurface(), SDL_FreeSurface),
        b(byMask.ToSurface(), SDL_FreeSurface), c(wrongSize.ToSurface(), SDL_FreeSurface),
        d(paint().ToSurface(), SDL_FreeSurface);
    int clipped = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(SurfacePixelAt(a.get(), x, y), SurfacePixelAt(b.get(), x, y)) << x << "," << y;
            ASSERT_EQ(SurfacePixelAt(c.get(), x, y), SurfacePixelAt(d.get(), x, y)) << x << "," << y;
            // Counts the pixels the clip changed. Without this the comparisons above would also
            // pass if neither way of clipping did anything.
            clipped += SurfacePixelAt(a.get(), x, y) != SurfacePixelAt(d.get(), x, y);
        }
    EXPECT_GT(clipped, 100) << "the hexagon clipped nothing";
}

// A sprite that can paint itself again lets its pixels go and paints the same ones when they are
// read; one that cannot keeps them. A software renderer's textures leave every sprite its pixels.
TEST(SpriteLibrary, PaintedSpritesLetTheirPixelsGoAndPaintTheSameAgain) {
    SpriteLibrary lib;
    int paints = 0;
    lib.AddPainted([&] {
        ++paints;
        Painter p(40, 30);
        p.FillGradient(Shape::RoundRect({2, 2, 36, 26}, 6), Color::Hex(0x4A90C8), Color::Hex(0xF28C38));
        p.Shadow(Shape::Circle({20, 15}, 9), {0, 0, 0, 0.4f}, 3, {1, 2});
        // AddPainted is given no name; the library finds the sprite under the one it carries,
        // "card".
        return std::make_shared<Sprite>("card", p.ToSurface(), 100, Vector2{0.5f, 0.5f}, SpriteBorder{4, 4, 4, 4});
    });
    EXPECT_EQ(paints, 1) << "painted when added";
    {
        auto s = lib.Get("card");
        ASSERT_NE(s, nullptr);
        // Copied row by row before the release, in the same order in which the running index reads
        // it back below.
        std::vector<std::uint32_t> before;
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x) before.push_back(s->PixelAt(x, y));
        const int w = s->width(), h = s->height();
        s->ReleasePixels();
        EXPECT_EQ(s->width(), w);
        EXPECT_EQ(s->height(), h);
        EXPECT_EQ(s->border().left, 4);
        std::size_t i = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(s->PixelAt(x, y), before[i++]) << x << "," << y;
        // One painting when added and one more for all 1200 pixel reads together, not one for each
        // read.
        EXPECT_EQ(paints, 2) << "painted again when read";
    }
    Painter p(8, 8);
    p.Fill(Shape::Circle({4, 4}, 3), Color::Hex(0xE05A4F));
    Sprite plain("plain", p.ToSurface());
    // The address is enough for the check: a released or repainted surface would not compare equal
    // to the one held before.
    SDL_Surface* pixels = plain.surface();
    plain.ReleasePixels();
    EXPECT_EQ(plain.surface(), pixels) << "pixels that cannot be painted again were let go";

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> target(
        SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(software, nullptr) << SDL_GetError();
    {
        // The block ends the cache before its renderer is destroyed, and the renderer goes before
        // the target surface it draws into.
        TextureCache cache(software);
        auto card = lib.Get("card");
        SDL_Surface* kept = card->surface();
        EXPECT_NE(cache.ForSprite(*card), nullptr);
        EXPECT_EQ(card->surface(), kept);
    }
    SDL_DestroyRenderer(software);
}

TEST(SpriteLibrary, ALazySpriteIsPaintedOnceOnFirstUseWithTheSiblingsItAdds) {
    SpriteLibrary lib;
    int paints = 0;
    auto make = [](const char* name) { return std::make_shared<Sprite>(name, Painter(4, 2).ToSurface(), 100); };
    // The recipe adds to the library while Get is still running it, so the library must allow
    // changes to its entries during a painting.
    lib.AddLazy("big", [&] {
        ++paints;
        lib.Add(make("big_sibling"));  // painted in the same pass
        return make("big");
    });
    lib.AddLazy("big_sibling", [&] {
        ++paints;
        return make("big_sibling");
    });
    // A name with only a recipe behind it already counts as present and is listed.
    EXPECT_TRUE(lib.Has("big"));
    EXPECT_EQ(lib.Names(), (std::vector<std::string>{"big", "big_sibling"}));
    EXPECT_EQ(paints, 0) << "registering paints nothing";

    auto big = lib.Get("big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->name(), "big");
    EXPECT_EQ(big->width(), 4);
    EXPECT_EQ(lib.Get("big"), big);
    ASSERT_NE(lib.Get("big_sibling"), nullptr);
    // Adding the sibling inside the first recipe replaced the sibling's own recipe, which
    // therefore never ran; otherwise the count would be 2.
    EXPECT_EQ(paints, 1) << "the sibling came with the first painting";

    // A sprite added under the name of a recipe replaces it; a recipe replaces a sprite.
    lib.AddLazy("late", [&] {
        ++paints;
        return make("late");
    });
    // This calls make directly and not through the recipe, so the count stays at 1 unless Get
    // still finds the recipe.
    lib.Add(make("late"));
    lib.Get("late");
    EXPECT_EQ(paints, 1);
    lib.AddLazy("big", [] { return SpritePtr{}; });
    EXPECT_EQ(lib.Get("big"), nullptr) << "a recipe that paints nothing leaves no sprite";
    EXPECT_FALSE(lib.Has("big"));
}

}  // namespace
