/*
 * Checks how tilemap cells become sprites on screen. One test asks the renderer for its draw list
 * and examines order, tint, culling and warnings; the other renders a whole frame off screen and
 * reads pixels back. Both use the fixture's scene, sprite library and camera, and build their maps
 * through AddMap, which must hand the library to the renderer before sprite names can be resolved.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"

using namespace engine;

namespace {

// A flat square sprite of one colour, 0.5 x 0.5 world units (inside any hexagon).
SpritePtr Square(const std::string& name, std::uint32_t rgb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255));
    // 10 pixels at 20 pixels per unit give the 0.5 units.
    return std::make_shared<Sprite>(name, s, 20);
}

TileRef MakeTile(const std::string& sprite, Color color = {}) {
    auto t = std::make_shared<LevelTile>();
    t->name = sprite;
    t->sprite = sprite;
    t->color = color;
    return t;
}

class TilemapRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.MakeCurrent();
        library.Add(Square("red", 0xFF0000));
        library.Add(Square("white", 0xFFFFFF));
        cam = scene.CreateObject("Main Camera")->AddComponent<Camera>();
        // Half the view height in units, so 960 / (2 * 4) = 120.
        cam->orthographicSize = 4;  // 120 output pixels per unit on 540 x 960
        cam->backgroundColor = Color::Hex(0x000000);
    }
    std::pair<Tilemap*, TilemapRenderer*> AddMap(const std::string& name, int order) {
        auto* o = scene.CreateObject(name);
        auto* map = o->AddComponent<Tilemap>();
        auto* r = o->AddComponent<TilemapRenderer>();
        r->library = &library;
        r->sortingOrder = order;
        return {map, r};
    }
    Scene scene;
    SpriteLibrary library;
    Camera* cam = nullptr;
};

TEST_F(TilemapRendererTest, CollectsRowsFromTheTopWithTintsAndSkipsWhatCannotBeDrawn) {
    auto [map, renderer] = AddMap("Cover", 2);
    // Map and tile colours multiply: alpha 0.5 * 0.8 = 0.4, and red 1 * 0 = 0.
    map->SetColor(Color(1, 1, 1, 0.5f));
    auto cover = MakeTile("white", Color(0, 0, 0, 0.8f));
    map->SetTile({0, 0, 0}, cover);
    map->SetTile({1, 0, 0}, cover);
    map->SetTile({0, 1, 0}, cover);
    map->SetTile({0, 2, 0}, MakeTile(""));         // no sprite: nothing drawn
    map->SetTile({1, 2, 0}, MakeTile("missing"));  // unknown sprite: warned once, not drawn
    map->SetTile({1, 3, 0}, MakeTile("missing"));
    map->SetTile({40, 0, 0}, cover);  // far outside the view
    // Entries logged earlier must not be counted as warnings below.
    Debug::ClearEntries();
    auto draws = renderer->Collect(cam->View().WorldBounds());
    ASSERT_EQ(draws.size(), 3u);
    // Row 1 comes before row 0, and within row 0 the cells run from left to right.
    EXPECT_EQ(draws[0].cell, (Vector3Int{0, 1, 0}));
    EXPECT_EQ(draws[1].cell, (Vector3Int{0, 0, 0}));
    EXPECT_EQ(draws[2].cell, (Vector3Int{1, 0, 0}));
    EXPECT_EQ(draws[0].position, map->GetCellCenterWorld({0, 1, 0}));
    EXPECT_FLOAT_EQ(draws[0].tint.a, 0.4f);
    EXPECT_FLOAT_EQ(draws[0].tint.r, 0.0f);
    int warnings = 0;
    for (auto& e : Debug::Entries())
        warnings += e.type == LogType::Warning && e.text.find("missing") != std::string::npos;
    // Two cells name the unknown sprite, yet it is reported once per name, not once per cell.
    EXPECT_EQ(warnings, 1);
}

TEST_F(TilemapRendererTest, SortingOrderPutsTheCoverOverTheGroundWhateverTheHierarchy) {
    // The cover object comes first in the hierarchy but has the higher order.
    auto [cover, coverRenderer] = AddMap("Cover", 2);
    auto [ground, groundRenderer] = AddMap("Ground", 0);
    ground->SetTile({0, 0, 0}, MakeTile("red"));
    ground->SetTile({2, 0, 0}, MakeTile("red"));
    cover->SetTile({0, 0, 0}, MakeTile("white", Color(0, 0, 1, 0.5f)));

    OffscreenRenderer off(540, 960);
    ASSERT_TRUE(off.ok()) << off.error();
    off.RenderFrame(scene);
    // Drops the lowest byte, alpha, which leaves 0xRRGGBB.
    auto rgb = [&](int x, int y) { return off.PixelAt(x, y) >> 8; };
    // The centre of the 540 x 960 picture, where cell (0, 0) lands.
    std::uint32_t covered = rgb(270, 480);
    // Half of 255 is 127.5; the tolerance of 3 absorbs blending and rounding.
    EXPECT_NEAR(static_cast<int>(covered >> 16), 128, 3);  // red half covered by blue
    EXPECT_NEAR(static_cast<int>(covered & 0xFF), 128, 3);
    // The uncovered tile two cells right (2 * 0.866 units = 208 pixels) stays red.
    EXPECT_EQ(rgb(270 + 208, 480), 0xFF0000u);
    // One cell is 0.866 * 120 = 104 pixels, while a square reaches only 30 pixels from its centre,
    // so neither neighbour touches this point.
    EXPECT_EQ(rgb(270 + 104, 480), 0x000000u);  // the empty cell between them
}

}  // namespace
