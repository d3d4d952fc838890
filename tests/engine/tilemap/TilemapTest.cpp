/*
 * Checks the map from cells to tile assets and the objects those assets create. Most tests set or
 * clear cells, then compare the tile, the instantiated object and the cell bounds. Replaced or
 * cleared objects leave their cell at once but are destroyed only when the scene flushes, so the
 * tests hold a Ref across FlushDestroys to see them go. The rest covers coordinate conversion,
 * creation during a scene load, and visiting order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/tilemap/Tilemap.h"

using namespace engine;

namespace {

// Records what the engine did to a tile object.
struct Marker : Component {
    // Tells an object that merely exists from one that has been enabled, which the load test
    // depends on.
    int enables = 0;
    void OnEnable() override { ++enables; }
};

TileRef MakeTile(const std::string& name, bool withObject = true) {
    auto t = std::make_shared<LevelTile>();
    t->name = name;
    t->sprite = name;
    // The template's function fills in the new object. Without a template the tile is still
    // stored, but its cell gets no object.
    if (withObject) t->gameObject = Template{name, [](GameObject& o) { o.AddComponent<Marker>(); }};
    return t;
}

class TilemapTest : public ::testing::Test {
protected:
    // Members are initialised in this order: the map object needs the scene, and the map needs its
    // object.
    Scene scene;
    GameObject* mapObject = scene.CreateObject("Ground");
    Tilemap* map = mapObject->AddComponent<Tilemap>();
    TileRef grass = MakeTile("grass"), tree = MakeTile("tree"), bare = MakeTile("bare", false);
};

TEST_F(TilemapTest, SetTileInstantiatesAtTheCellCentreAndReplacesOnChange) {
    map->SetTile({2, 1, 0}, grass);
    GameObject* first = map->GetInstantiatedObject({2, 1, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), mapObject);
    EXPECT_EQ(first->GetPosition(), map->GetCellCenterWorld({2, 1, 0}));
    EXPECT_EQ(first->GetComponent<Marker>()->enables, 1);
    EXPECT_EQ(map->GetTile({2, 1, 0}), grass);
    EXPECT_EQ(map->name(), "Ground");

    // The same asset again keeps the object.
    map->SetTile({2, 1, 0}, grass);
    EXPECT_EQ(map->GetInstantiatedObject({2, 1, 0}), first);

    // A different asset: a new object now, the old one gone at the end of the frame.
    Ref<GameObject> old = first;
    map->SetTile({2, 1, 0}, tree);
    GameObject* second = map->GetInstantiatedObject({2, 1, 0});
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    scene.FlushDestroys();
    // A Ref turns false once its object is destroyed; the raw pointer in first must not be
    // dereferenced from here on.
    EXPECT_FALSE(old);
    EXPECT_EQ(map->GetInstantiatedObject({2, 1, 0}), second);

    // An asset without a template leaves the cell without an object.
    Ref<GameObject> treeObject = second;
    map->SetTile({2, 1, 0}, bare);
    // The cell forgets the old object immediately, before any flush.
    EXPECT_EQ(map->GetInstantiatedObject({2, 1, 0}), nullptr);
    EXPECT_EQ(map->GetTile({2, 1, 0}), bare);

    // Clearing a cell empties it.
    map->SetTile({2, 1, 0}, nullptr);
    scene.FlushDestroys();
    EXPECT_FALSE(treeObject);
    EXPECT_FALSE(map->HasTile({2, 1, 0}));
    EXPECT_EQ(map->GetTile({2, 1, 0}), nullptr);
}

TEST_F(TilemapTest, BoundsGrowWithTilesAndNeverShrinkOnClear) {
    EXPECT_TRUE(map->cellBounds().empty());
    map->SetTile({5, 5, 0}, nullptr);  // clearing an empty cell does not grow the bounds
    EXPECT_TRUE(map->cellBounds().empty());

    struct Step {
        Vector3Int cell;
        Vector3Int min, max;
    };
    // The maximum is exclusive: cell (2, 3, 0) alone gives min (2, 3, 0) and max (3, 4, 1). The
    // steps share one map, so each row includes the cells set before it.
    const Step steps[] = {
        {{2, 3, 0}, {2, 3, 0}, {3, 4, 1}},
        {{-10, -12, 0}, {-10, -12, 0}, {3, 4, 1}},
        {{9, 11, 0}, {-10, -12, 0}, {10, 12, 1}},
        {{0, 0, 0}, {-10, -12, 0}, {10, 12, 1}},
    };
    for (auto& s : steps) {
        map->SetTile(s.cell, grass);
        EXPECT_EQ(map->cellBounds().min(), s.min);
        EXPECT_EQ(map->cellBounds().max(), s.max);
    }
    BoundsInt full = map->cellBounds();
    map->SetTile({9, 11, 0}, nullptr);
    EXPECT_EQ(map->cellBounds(), full);
    map->ClearAllTiles();
    EXPECT_EQ(map->cellBounds(), full);
    EXPECT_EQ(map->tileCount(), 0u);

    map->SetTile({1, 1, 0}, grass);
    map->CompressBounds();
    // The second triple is a size, not a maximum: one cell in each direction. Compressing is what
    // lets the bounds shrink to the tiles that remain.
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{1, 1, 0}, {1, 1, 1}}));
}

TEST_F(TilemapTest, ClearAllDestroysObjectsAndRefreshRestoresMissingOnes) {
    map->SetTile({0, 0, 0}, grass);
    map->SetTile({1, 0, 0}, tree);
    map->SetTile({0, 1, 0}, bare);
    GameObject* kept = map->GetInstantiatedObject({0, 0, 0});
    Ref<GameObject> lost = map->GetInstantiatedObject({1, 0, 0});
    // Destroyed without telling the map, which must then report no object for the cell although
    // its tile is still set.
    Destroy(lost.get());
    scene.FlushDestroys();
    EXPECT_EQ(map->GetInstantiatedObject({1, 0, 0}), nullptr);

    map->RefreshAllTiles();
    // Refreshing recreates only what is missing; a living object keeps its identity.
    EXPECT_EQ(map->GetInstantiatedObject({0, 0, 0}), kept);
    ASSERT_NE(map->GetInstantiatedObject({1, 0, 0}), nullptr);
    EXPECT_EQ(map->GetInstantiatedObject({0, 1, 0}), nullptr);

    // Taken before clearing, since the map can no longer supply these objects afterwards.
    Ref<GameObject> a = kept, b = map->GetInstantiatedObject({1, 0, 0});
    map->ClearAllTiles();
    EXPECT_EQ(map->GetInstantiatedObject({0, 0, 0}), nullptr);
    scene.FlushDestroys();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(mapObject->childCount(), 0u);
}

TEST_F(TilemapTest, ConversionsFollowTheMapObject) {
    struct Case {
        Vector3 position, scale;
    };
    const Case cases[] = {{{0, 0, 0}, {1, 1, 1}}, {{10, -5, 0}, {1, 1, 1}}, {{-3.5f, 2.25f, 0}, {2, 2, 1}}};
    for (auto& c : cases) {
        // The transform changes under an existing map, so conversions have to use the current one
        // rather than values from creation.
        mapObject->localPosition = c.position;
        mapObject->localScale = c.scale;
        for (Vector3Int cell : {Vector3Int{0, 0, 0}, Vector3Int{3, -3, 0}, Vector3Int{-4, 7, 0}}) {
            Vector3 centre = map->GetCellCenterWorld(cell);
            EXPECT_EQ(map->WorldToCell(centre), cell);
            // A cell's world position is its centre, not a corner.
            EXPECT_EQ(map->CellToWorld(cell), centre);
            // A point 0.4 of a cell off the centre towards +x stays in the cell.
            EXPECT_EQ(map->WorldToCell(centre + Vector3{0.4f * c.scale.x, 0, 0}), cell);
        }
        // Odd rows are shifted by half a cell, so cell (1, 1) lies at 1 + 0.5 = 1.5 widths of
        // 0.866, scaled and then offset by the object. Half a width is 0.433, which is why the 0.4
        // offset above stays inside.
        EXPECT_NEAR(map->GetCellCenterWorld({1, 1, 0}).x, c.position.x + 1.5f * 0.8660254f * c.scale.x, 1e-4);
    }
}

TEST_F(TilemapTest, ObjectsWakeWithTheLoadAndAFailingTemplateLeavesTheCellWithoutObject) {
    scene.BeginLoad();
    map->SetTile({0, 0, 0}, grass);
    // During a load the object is created straight away, but its OnEnable waits for EndLoad.
    EXPECT_EQ(map->GetInstantiatedObject({0, 0, 0})->GetComponent<Marker>()->enables, 0);
    scene.EndLoad();
    EXPECT_EQ(map->GetInstantiatedObject({0, 0, 0})->GetComponent<Marker>()->enables, 1);

    auto broken = std::make_shared<LevelTile>();
    broken->name = "broken";
    // The throw must not escape SetTile: the tile is kept, the cell has no object, and the log
    // names the template.
    broken->gameObject = Template{"broken", [](GameObject&) { throw std::runtime_error("no sprite"); }};
    Debug::ClearEntries();
    map->SetTile({1, 0, 0}, broken);
    EXPECT_EQ(map->GetTile({1, 0, 0}), broken);
    EXPECT_EQ(map->GetInstantiatedObject({1, 0, 0}), nullptr);
    EXPECT_TRUE(Debug::Contains(LogType::Exception, "broken"));
    // A failed instantiation must not leave the scene in its loading state, or later objects would
    // not be enabled.
    EXPECT_FALSE(scene.IsLoading());
}

TEST_F(TilemapTest, ForEachTileVisitsColumnsInOrder) {
    // Set out of order on purpose; the visit goes by x first, then by y within a column.
    for (Vector3Int c : {Vector3Int{1, 0, 0}, Vector3Int{-1, 2, 0}, Vector3Int{-1, -1, 0}, Vector3Int{0, 5, 0}})
        map->SetTile(c, bare);
    std::vector<Vector3Int> seen;
    map->ForEachTile([&](Vector3Int c, const TileRef& t) {
        EXPECT_EQ(t, bare);
        seen.push_back(c);
    });
    EXPECT_EQ(seen, (std::vector<Vector3Int>{{-1, -1, 0}, {-1, 2, 0}, {0, 5, 0}, {1, 0, 0}}));
}

}  // namespace
