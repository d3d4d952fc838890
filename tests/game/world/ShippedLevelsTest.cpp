#include "WorldFixture.h"

#include <algorithm>
#include <string>

#include "engine/tilemap/HexGeometry.h"
#include "support/ReferenceAStar.h"

namespace {

using engine::Vector3Int;

// A trip to a tree this many steps from the fire and back fits a day's working hours: the walk
// from the camp's ring at an hour a cell, and an hour of work with the axe.
constexpr int kDayReachSteps = 6;

struct LevelFacts {
    int workable = 0, near = 0, middle = 0, far = 0, oaks = 0, water = 0, swamp = 0, detours = 0;
    int freeOffBase = 0;
    int woodInReach = 0;
    std::vector<Vector3Int> unreachable;
};

class ShippedLevelsTest : public WorldTest {
protected:
    // Camp cells exactly on the ring around the fire.
    void ExpectCampRing() {
        const auto ring = ground->GetAreaVector3IntList(1);
        groundMap->ForEachTile([&](Vector3Int c, const engine::TileRef&) {
            // The fire's own cell is ruled out first, so the result does not depend on whether the
            // area list contains the origin. The comparison below works both ways: a camp tile off
            // the ring fails just as a ring tile of another kind does.
            const bool onRing = c != Vector3Int{0, 0, 0} && std::find(ring.begin(), ring.end(), c) != ring.end();
            EXPECT_EQ(TileAt(c)->type == MyTileType::Camp, onRing) << c.x << "," << c.y;
        });
    }

    // Every fire level turns more rings into camp, swamp and water included; the hero can reach
    // every camp cell from the fire at each, so no way home ends short of one.
    void ExpectEveryCampCellReachable() {
        for (int level = 2; level <= RemoteConfigManager::GetCampMaxLevel(); ++level) {
            SCOPED_TRACE("camp level " + std::to_string(level));
            ground->SetCampTiles(level);
            auto start = finder->graph.NodeAt({0, 0, 0});
            ASSERT_TRUE(start && start->walkable);
            auto reachable = finder->GetReachableNodes(*start);
            for (Vector3Int cell : ground->GetAreaVector3IntList(level)) {
                EXPECT_TRUE(std::any_of(reachable.begin(), reachable.end(), [&](auto& n) { return n.cell == cell; }))
                    << cell.x << "," << cell.y;
            }
        }
    }

    LevelFacts Survey() {
        LevelFacts f;
        finder->Scan();
        auto start = finder->graph.NodeAt({0, 0, 0});
        EXPECT_TRUE(start && start->walkable);
        auto reachable = finder->GetReachableNodes(*start);
        groundMap->ForEachTile([&](Vector3Int cell, const engine::TileRef&) {
            TileControl* t = TileAt(cell);
            if (!t) return;
            if (t->type == MyTileType::Water) ++f.water;
            if (t->type == MyTileType::Swamp) ++f.swamp;
            const bool isReachable =
                std::any_of(reachable.begin(), reachable.end(), [&](auto& n) { return n.cell == cell; });
            if (isReachable && !ground->CheckOnBase(Centre(cell))) ++f.freeOffBase;
            if (t->type != MyTileType::Tree && t->type != MyTileType::Oak && t->type != MyTileType::Stump) return;
            ++f.workable;
            if (!isReachable) {
                f.unreachable.push_back(cell);
                return;
            }
            const int d = engine::hex::Distance(cell, {0, 0, 0});
            if (t->type != MyTileType::Stump) {
                f.near += d <= 3;
                f.middle += d >= 4 && d <= 6;
                f.far += d >= 7;
            }
            f.oaks += t->type == MyTileType::Oak;
            auto path = finder->graph.FindPath(start->index, {finder->graph.NodeAt(cell)->index});
            const int steps = static_cast<int>(path.size()) - 1;
            if (steps > d) ++f.detours;
            if (steps <= kDayReachSteps) f.woodInReach += t->woodCount;
        });
        return f;
    }
};

TEST_F(ShippedLevelsTest, EveryLevelIsPlayable) {
    for (int level = 1; level <= WorldLayout::kMapsCount; ++level) {
        SCOPED_TRACE("Level_" + std::to_string(level));
        engine::PlayerPrefs::SetInt("CurrentMapIndex", level);
        engine::Debug::ClearEntries();
        ground->ReloadCurrentMap();
        EXPECT_FALSE(engine::Debug::Contains(engine::LogType::Error, ""));
        // The camp of level 1 around the fire at the origin.
        ASSERT_NE(TileAt({0, 0, 0}), nullptr);
        EXPECT_EQ(TileAt({0, 0, 0})->type, MyTileType::Bonfire);
        ExpectCampRing();
        // Inside the level extent the cover spans.
        groundMap->ForEachTile([&](Vector3Int c, const engine::TileRef&) {
            EXPECT_TRUE(WorldLayout::kLevelBounds.Contains(c)) << c.x << "," << c.y;
        });
        EXPECT_GT(obstaclesMap->tileCount(), 0u);

        LevelFacts f = Survey();
        EXPECT_TRUE(f.unreachable.empty()) << "first unreachable " << f.unreachable[0].x << "," << f.unreachable[0].y;
        EXPECT_GE(f.workable, 12);
        EXPECT_GT(f.near, 0);
        EXPECT_GT(f.middle, 0);
        EXPECT_GT(f.far, 0);
        EXPECT_GT(f.oaks, 0);
        EXPECT_GT(f.water, 0);
        EXPECT_GT(f.swamp, 0);
        EXPECT_GE(f.detours, 3);
        EXPECT_GE(f.freeOffBase, 100);
        // Wood within a day's reach for every night of a game at the first camp level, with the
        // axe, a fire level and a fifth more on top.
        const int burn =
            RemoteConfigManager::GetWinDaysCount() * 24 * static_cast<int>(RemoteConfigManager::GetWoodPerHour());
        const int spend = RemoteConfigManager::GetAxePrice() + RemoteConfigManager::GetFireUpPrice();
        EXPECT_GE(f.woodInReach, burn + spend + burn / 5);
        auto spawn = ground->GetFreePositionForSpawn();
        ASSERT_TRUE(spawn.has_value());
        EXPECT_FALSE(ground->CheckOnBase(*spawn));
        ExpectEveryCampCellReachable();
    }
}

// The tutorial's trees lie in the rings its opening uncovers; the game then goes on on the same
// map, so the woods beyond must feed the fire for the whole game from trips of one day each: at
// the start speed a cell takes an hour, and the hero leaves a camp cell in the morning and is
// back on one by the night.
TEST_F(ShippedLevelsTest, TheTutorialMapIsSmallWithTreesNearTheCampAndWoodForTheWholeGame) {
    ground->LoadTutorialMap();
    EXPECT_LT(groundMap->tileCount(), 120u);
    EXPECT_EQ(TileAt({0, 0, 0})->type, MyTileType::Bonfire);
    ExpectCampRing();
    LevelFacts f = Survey();
    EXPECT_TRUE(f.unreachable.empty());
    EXPECT_GE(f.near, 3);
    EXPECT_EQ(f.far, 0);

    auto start = finder->graph.NodeAt({0, 0, 0});
    ASSERT_TRUE(start);
    const float dayHours = RemoteConfigManager::GetNightHour() - RemoteConfigManager::GetMorningHour();
    int wood = 0;
    groundMap->ForEachTile([&](Vector3Int cell, const engine::TileRef&) {
        TileControl* t = TileAt(cell);
        if (!t || (t->type != MyTileType::Tree && t->type != MyTileType::Oak)) return;
        auto path = finder->graph.FindPath(start->index, {finder->graph.NodeAt(cell)->index});
        const int fromCamp = static_cast<int>(path.size()) - 2;  // the first step leaves the fire
        if (2 * fromCamp + t->timeOnTile <= dayHours) wood += t->woodCount;
    });
    const int burnPerNight = 24 * static_cast<int>(RemoteConfigManager::GetWoodPerHour());
    const int game = RemoteConfigManager::GetWinDaysCount() * burnPerNight;
    EXPECT_GE(wood, game + game / 10) << "wood within a day's reach, for " << game << " to burn";

    // Where the tutorial's rabbit appears and where it walks to.
    for (engine::Vector3 p : {engine::Vector3(3, 3, 0), engine::Vector3(1, 1, 0)}) {
        Vector3Int cell = groundMap->WorldToCell(p);
        EXPECT_TRUE(ground->IsWalkable(cell)) << cell.x << "," << cell.y;
        EXPECT_FALSE(ground->CheckOnBase(p));
    }
    ExpectEveryCampCellReachable();
}

// The engine's search and Boost.Graph's astar_search find paths of equal length on the graph
// of every shipped map: from the camp to every tree, and between random cells.
TEST_F(ShippedLevelsTest, PathLengthsMatchBoostGraphOnEveryShippedMap) {
    // Level 0 is this loop's own mark for the tutorial and is never written to the preference.
    for (int level = 0; level <= WorldLayout::kMapsCount; ++level) {
        const std::string name = level == 0 ? "tutorial" : "Level_" + std::to_string(level);
        SCOPED_TRACE(name);
        if (level == 0) {
            ground->LoadTutorialMap();
        } else {
            engine::PlayerPrefs::SetInt("CurrentMapIndex", level);
            ground->ReloadCurrentMap();
        }
        finder->Scan();
        const engine::WalkabilityGrid& grid = finder->graph.grid();
        std::vector<std::pair<Vector3Int, Vector3Int>> pairs;
        groundMap->ForEachTile([&](Vector3Int c, const engine::TileRef&) {
            TileControl* t = TileAt(c);
            if (t && (t->type == MyTileType::Tree || t->type == MyTileType::Oak)) pairs.push_back({{0, 0, 0}, c});
        });
        // Stops before pairs.back() below would be called on an empty list.
        ASSERT_FALSE(pairs.empty());
        auto mismatches = engine::CompareWithBoost(grid, pairs);
        EXPECT_TRUE(mismatches.empty());
        EXPECT_TRUE(engine::CompareWithBoost(grid, 200, static_cast<unsigned>(level + 1)).empty());
        engine::BoostHexGraph boost(grid);
        // Two searches that both found nothing would also agree, so this shows that there is a
        // real path to at least the last tree collected.
        EXPECT_GT(boost.Steps({0, 0, 0}, pairs.back().second), 0);
    }
}

}  // namespace
