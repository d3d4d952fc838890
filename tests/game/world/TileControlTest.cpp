/*
 * Places tiles on the ground map and reads the TileControl of the object instantiated for each
 * cell. Trees and oaks take their wood and hours from the tuning settings, stumps from the layout
 * constants, and the other kinds tested have none. The second test covers what switching a tile's
 * object off and on again resets.
 */
#include "WorldFixture.h"

namespace {

using engine::Vector3Int;

TEST_F(WorldTest, NewTileObjectsTakeTheirWoodAndHours) {
    engine::PlayerPrefs::SetInt("_treeWood", 12);
    engine::PlayerPrefs::SetInt("_timeOnTree", 4);
    engine::PlayerPrefs::SetInt("_oakWood", 21);
    engine::PlayerPrefs::SetInt("_timeOnOak", 5);
    // The fixture's SetUp has already read the settings, before these preferences were written, so
    // they are read again before any tile is placed.
    RemoteConfigManager::ReadLocalRemoteSettings();
    struct Case {
        Palette tile;
        MyTileType kind;
        int wood;
        float hours;
    };
    const Case cases[] = {
        {kTree, MyTileType::Tree, 12, 4},
        {kOak, MyTileType::Oak, 21, 5},
        {kStump, MyTileType::Stump, WorldLayout::kStumpWood, WorldLayout::kStumpHours},  // the template's
        {kGround, MyTileType::Ground, 0, 0},
        {kWater, MyTileType::Water, 0, 0},
        {kCamp, MyTileType::Camp, 0, 0},
        {kFire, MyTileType::Bonfire, 0, 0},
        {kRocky, MyTileType::Obstacle, 0, 0},
    };
    int x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(Tile(c.tile)->name);
        // Each case gets a cell of its own, from (0, 3) to (7, 3), so no tile replaces an earlier
        // one.
        Vector3Int cell{x++, 3, 0};
        groundMap->SetTile(cell, Tile(c.tile));
        TileControl* t = TileAt(cell);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->type, c.kind);
        EXPECT_EQ(t->state, MyTileState::Unselected);
        EXPECT_EQ(t->woodCount, c.wood);
        EXPECT_FLOAT_EQ(t->timeOnTile, c.hours);
        EXPECT_FALSE(t->point);
    }
}

TEST_F(WorldTest, ReenablingATreeResetsItsWoodAndHoursButAStumpKeepsItsWood) {
    groundMap->SetTile({0, 2, 0}, Tile(kTree));
    groundMap->SetTile({1, 2, 0}, Tile(kStump));
    TileControl* tree = TileAt({0, 2, 0});
    TileControl* stump = TileAt({1, 2, 0});
    // Changed by hand before the switch, so that a value set afresh can be told from one that was
    // kept.
    tree->woodCount = 3;
    tree->timeOnTile = 0.5f;
    stump->woodCount = 2;  // what the hero left
    for (TileControl* t : {tree, stump}) {
        t->gameObject->SetActive(false);
        t->gameObject->SetActive(true);
    }
    EXPECT_EQ(tree->woodCount, RemoteConfigManager::GetTreeWood());
    EXPECT_FLOAT_EQ(tree->timeOnTile, static_cast<float>(RemoteConfigManager::GetTimeOnTree()));
    EXPECT_EQ(stump->woodCount, 2);
}

}  // namespace
