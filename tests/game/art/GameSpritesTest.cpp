/*
 * Checks the game's painted sprites by reading their pixels from a library filled anew for each
 * test. Tiles are tested for size, clear corners, opacity and colours that can be told apart;
 * interface sprites for usable borders and visible content. The last test releases the pixels of
 * some sprites and reads them again, so painting has to give the same result every time. Many
 * checks read fixed pixel positions and depend on the size at which the sprites are painted.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "game/art/GameSprites.h"

using namespace engine;

namespace {

const char* const kTiles[] = {"hex_snow",  "hex_tree",    "hex_oak",     "hex_stump",       "hex_rock", "hex_water",
                              "hex_swamp", "hex_camp",    "hex_bonfire", "hex_bonfire_out", "hex_meat", "hex_corn",
                              "hex_night", "hex_evening", "hex_fog",     "hex_highlight"};

// Pixels are packed with red in the top byte and alpha in the lowest: 0x11223380 gives 0x80, which
// is 128.
std::uint32_t Alpha(std::uint32_t rgba) { return rgba & 0xFF; }

class GameSpritesTest : public ::testing::Test {
protected:
    void SetUp() override { GameSprites::AddTo(lib); }
    SpriteLibrary lib;
};

}  // namespace

TEST_F(GameSpritesTest, TilesAreHexagonsOfOneCell) {
    for (const char* name : kTiles) {
        auto s = lib.Get(name);
        ASSERT_NE(s, nullptr) << name;
        // A regular pointy-top hexagon of circumradius 0.5: 0.866 x 1 world units.
        EXPECT_NEAR(s->WorldSize().x, 0.866f, 0.01f) << name;
        EXPECT_NEAR(s->WorldSize().y, 1.0f, 0.01f) << name;
        EXPECT_EQ(s->pivot(), (Vector2{0.5f, 0.5f})) << name;
        // The corners of the box lie outside the hexagon and stay clear.
        int w = s->width(), h = s->height();
        // The points lie one pixel in from each edge of the box. The first entry names std::pair
        // so that the type of the list can be deduced; the other braces take it over.
        for (auto [x, y] : {std::pair{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}})
            EXPECT_EQ(Alpha(s->PixelAt(x, y)), 0u) << name << " corner " << x << "," << y;
    }
    // Ground tiles cover their cell; covers let the map show through, fog the least.
    for (const char* name : {"hex_snow", "hex_tree", "hex_water", "hex_swamp"})
        EXPECT_EQ(Alpha(lib.Get(name)->PixelAt(55, 64 + 40)), 255u) << name;
    // One pixel stands for the whole cover, so a cover with a pattern at this point would change
    // what is compared.
    auto coverAlpha = [&](const char* n) { return Alpha(lib.Get(n)->PixelAt(55, 100)); };
    // Higher alpha hides more of the map: evening must stay below night, and night below fully
    // opaque.
    EXPECT_LT(coverAlpha("hex_evening"), coverAlpha("hex_night"));
    EXPECT_LT(coverAlpha("hex_night"), 255u);
    EXPECT_GT(coverAlpha("hex_fog"), coverAlpha("hex_evening"));
}

// Mean colour of the middle of a tile, where its subject is drawn.
std::array<float, 3> Subject(const Sprite& s) {
    std::array<float, 3> sum{};
    int n = 0;
    // 70 rows of 61 columns make 4270 pixels. The largest possible sum, 4270 * 255 = 1088850, is
    // still exact in a float. Alpha is left out, so a clear pixel counts with whatever colour it
    // stores.
    for (int y = 30; y < 100; ++y)
        for (int x = 25; x < 86; ++x) {
            auto p = s.PixelAt(x, y);
            sum[0] += (p >> 24) & 0xFF;
            sum[1] += (p >> 16) & 0xFF;
            sum[2] += (p >> 8) & 0xFF;
            ++n;
        }
    for (auto& v : sum) v /= n;
    return sum;
}

TEST_F(GameSpritesTest, TreesStandApartFromEveryOtherGround) {
    auto tree = Subject(*lib.Get("hex_tree"));
    for (const char* other : {"hex_oak", "hex_stump", "hex_water", "hex_swamp", "hex_snow", "hex_rock"}) {
        auto o = Subject(*lib.Get(other));
        // Straight-line distance between the mean colours. A difference of 10 in each channel
        // gives about 17.3 and passes; 8 in each gives about 13.9 and fails.
        float d = std::sqrt((tree[0] - o[0]) * (tree[0] - o[0]) + (tree[1] - o[1]) * (tree[1] - o[1]) +
                            (tree[2] - o[2]) * (tree[2] - o[2]));
        EXPECT_GT(d, 15) << "hex_tree looks too much like " << other;
    }
}

TEST_F(GameSpritesTest, InterfaceSpritesSliceAndAreNotEmpty) {
    for (const char* name : {"panel", "panel_flat", "button", "button_pressed", "button_disabled"}) {
        auto s = lib.Get(name);
        ASSERT_NE(s, nullptr) << name;
        const auto& b = s->border();
        EXPECT_TRUE(b.Any()) << name;
        // Left and right borders together must leave at least one column between them, or there is
        // no middle to stretch. The same goes for the rows below.
        EXPECT_LT(b.left + b.right, s->width()) << name;
        EXPECT_LT(b.top + b.bottom, s->height()) << name;
    }
    // Pressed and disabled buttons look different from the normal one.
    auto mid = [&](const char* n) { return lib.Get(n)->PixelAt(64, 56); };
    EXPECT_NE(mid("button"), mid("button_pressed"));
    EXPECT_NE(mid("button"), mid("button_disabled"));

    for (const char* name : {"white", "circle", "toggle_on", "toggle_off", "slider_knob"}) {
        auto s = lib.Get(name);
        ASSERT_NE(s, nullptr) << name;
        bool ink = false;
        // Both loops stop at the first pixel with alpha above 200, so a sprite made only of faint
        // pixels still counts as empty.
        for (int y = 0; y < s->height() && !ink; ++y)
            for (int x = 0; x < s->width() && !ink; ++x) ink = Alpha(s->PixelAt(x, y)) > 200;
        EXPECT_TRUE(ink) << name << " is empty";
    }
    EXPECT_EQ(lib.Get("no such sprite"), nullptr);
    EXPECT_THROW(lib.Require("no such sprite"), std::out_of_range);
}

TEST_F(GameSpritesTest, TheHeroTheRoutePointAndTheIconsAreNotEmpty) {
    for (const char* name :
         {"hero", "route_point", "icon_wood", "icon_food", "icon_play", "icon_pause", "icon_camp", "icon_hero",
          "icon_settings", "icon_help", "icon_sound", "icon_music", "icon_path", "icon_beep"}) {
        auto s = lib.Get(name);
        ASSERT_NE(s, nullptr) << name;
        bool ink = false;
        for (int y = 0; y < s->height() && !ink; ++y)
            for (int x = 0; x < s->width() && !ink; ++x) ink = Alpha(s->PixelAt(x, y)) > 200;
        EXPECT_TRUE(ink) << name << " is empty";
    }
}

// Tiles start from a shared copy of the snow ground: painted again, they come out the same.
TEST_F(GameSpritesTest, PaintedAgainTheyComeOutTheSame) {
    for (const char* name : {"hex_tree", "hex_oak", "button", "icon_settings", "hero"}) {
        SCOPED_TRACE(name);
        auto s = lib.Get(name);
        ASSERT_NE(s, nullptr);
        std::vector<std::uint32_t> before;
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x) before.push_back(s->PixelAt(x, y));
        // The colours were copied out first, because after this call PixelAt has to produce the
        // pixels again on the same sprite.
        s->ReleasePixels();
        std::size_t i = 0;
        // Must walk rows and columns in the same order as the first pass, since before is matched
        // by position alone.
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x) ASSERT_EQ(s->PixelAt(x, y), before[i++]) << x << "," << y;
    }
}
