#include "WorldFixture.h"

#include <cmath>

#include "engine/tilemap/HexGeometry.h"
#include "game/routes/WaypointsControl.h"

namespace {

using engine::Vector3;
using engine::Vector3Int;

// A small map: ground around the camp (level 1), a tree, an oak, a stump, water and swamp.
class GroundTest : public WorldTest {
protected:
    // Each of these cells lies at least two rows or columns from the origin, so painting the
    // seven-cell camp of level 1 does not overwrite any of them.
    const Vector3Int tree{2, 1, 0}, oak{-2, 2, 0}, stump{1, -2, 0}, water{3, 0, 0}, swamp{-3, 0, 0};

    void SetUp() override {
        WorldTest::SetUp();
        // The plain ground goes down first and the special tiles replace single cells of it;
        // filling later would wipe them out.
        FillGround({-4, -4, 0}, {4, 4, 0});
        groundMap->SetTile(tree, Tile(kTree));
        groundMap->SetTile(oak, Tile(kOak));
        groundMap->SetTile(stump, Tile(kStump));
        groundMap->SetTile(water, Tile(kWater));
        groundMap->SetTile(swamp, Tile(kSwamp));
        ground->Initialize();  // paints the camp of level 1
        // The scan follows the last tile change, so that the nodes match the finished map, camp
        // included.
        finder->Scan();
    }
    // A route control that only keeps its markers (no hero walks them).
    WaypointsControl* LinkRoute() {
        engine::GameObject* obj = scene.CreateObject("Route");
        auto* route = obj->AddComponent<WaypointsControl>();
        route->gm = gm;
        route->container = scene.CreateObject("Markers", obj);
        route->_pointTemplate = engine::Template{"Marker", [](engine::GameObject&) {}};
        route->tobrin = scene.CreateObject("Hero");  // standing at the fire
        // Tapped cells reach the route through this link. A test that does not call LinkRoute taps
        // without a route of its own making.
        ground->_path = route;
        return route;
    }
    int workStops = 0;
    // Call it once per test and before the taps to be counted: a second call would add a second
    // listener and count each stop twice.
    void CountWorkStops() {
        events->OnTobrinWorkStop.AddListener([this] { ++workStops; });
    }
};

// Walks one cell through three taps: the first selects it and sets a marker, the second undoes
// both, and the last one, sent while the cell is in process, raises the work stop event and leaves
// the marker in place.
TEST_F(GroundTest, TapsCycleACellThroughItsStates) {
    CountWorkStops();
    WaypointsControl* route = LinkRoute();
    const Vector3 c = Centre(tree);
    // A tap anywhere inside the cell counts for its centre.
    ground->Click(c + Vector3(0.2f, -0.15f, 0));
    TileControl* t = TileAt(tree);
    EXPECT_EQ(t->state, MyTileState::Selected);
    ASSERT_TRUE(t->point);
    EXPECT_EQ(t->point->GetPosition(), c);
    ASSERT_EQ(route->Points().size(), 1u);
    // This reference is kept apart from the tile's own point, which the next tap clears, so the
    // marker object itself can be checked afterwards.
    engine::Ref<engine::GameObject> marker = t->point;
    EXPECT_TRUE(panel->gameObject->activeSelf());
    EXPECT_EQ(panel->_woodText->text, std::to_string(RemoteConfigManager::GetTreeWood()));
    EXPECT_EQ(panel->_timeText->text, "2");
    EXPECT_FLOAT_EQ(panel->gameObject->GetPosition().x, c.x);
    // The panel floats 1.5 units above the centre of the cell, not above the tapped spot.
    EXPECT_FLOAT_EQ(panel->gameObject->GetPosition().y, c.y + 1.5f);

    ground->Click(c);
    EXPECT_EQ(t->state, MyTileState::Unselected);
    EXPECT_FALSE(panel->gameObject->activeSelf());
    EXPECT_EQ(panel->_woodText->text, "");
    EXPECT_FALSE(t->point);
    EXPECT_TRUE(route->Points().empty());
    // One frame passes before the check, which gives the marker's destruction time to take effect.
    scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(marker);  // destroyed with the point

    // The hero at work: the tap stops the work and frees the cell; the marker stays.
    ground->Click(c);
    ASSERT_TRUE(t->point);
    // No hero walks in this test, so the working state is set by hand.
    t->state = MyTileState::InProcess;
    ground->Click(c);
    EXPECT_EQ(workStops, 1);
    EXPECT_EQ(t->state, MyTileState::Unselected);
    EXPECT_TRUE(t->point);
    EXPECT_EQ(route->Points().size(), 1u);
    scene.StepFrames(2);  // the route's requests complete (no hero walks them)
}

TEST_F(GroundTest, TapsOnWaterSwampAndEmptyCellsChangeNothing) {
    CountWorkStops();
    // Cell (9, 9) lies outside the filled square of -4 to 4 and stands for a tap beyond the map.
    for (Vector3Int cell : {water, swamp, Vector3Int{9, 9, 0}}) {
        ground->Click(Centre(cell));
        // A cell without a tile has no state to compare, so the panel and event checks below have
        // to cover it.
        if (TileControl* t = TileAt(cell)) {
            EXPECT_EQ(t->state, MyTileState::Unselected);
        }
    }
    EXPECT_FALSE(panel->gameObject->activeSelf());
    EXPECT_EQ(workStops, 0);
}

// With _Use off the panel object stays inactive, yet its texts and position are still updated, and
// the cell is still selected.
TEST_F(GroundTest, ThePanelShowsTheCellItSelectsEvenWhenHidden) {
    struct Case {
        Vector3Int cell;
        bool use;
        std::string wood, hours;
    };
    const Case cases[] = {
        {oak, true, std::to_string(RemoteConfigManager::GetOakWood()), "3"},
        {stump, true, std::to_string(WorldLayout::kStumpWood), "1"},
        {{0, 3, 0}, false, "0", "0"},
    };
    for (const auto& c : cases) {
        panel->_Use = c.use;
        TileControl* t = TileAt(c.cell);
        // A tap on a selected cell would unselect it, so each row starts from Unselected.
        t->state = MyTileState::Unselected;
        ground->Click(Centre(c.cell));
        EXPECT_EQ(t->state, MyTileState::Selected);
        EXPECT_EQ(panel->gameObject->activeSelf(), c.use);
        EXPECT_EQ(panel->_woodText->text, c.wood);
        EXPECT_EQ(panel->_timeText->text, c.hours);
        EXPECT_FLOAT_EQ(panel->gameObject->GetPosition().y, Centre(c.cell).y + 1.5f);
    }
    // Fractions of an hour keep their decimals, while whole values are shown without any: 1.5
    // gives "1.5", but the stump's usual time gives "1".
    TileAt(stump)->timeOnTile = 1.5f;
    panel->Show(TileAt(stump), Centre(stump));
    EXPECT_EQ(panel->_timeText->text, "1.5");
}

TEST_F(GroundTest, InTheTutorialOnlyUncoveredTreesAndAnimalsAnswer) {
    gm->isFirstRun = true;
    coverMap->SetTile(oak, night->_foqOfWareTile);
    struct Case {
        const char* name;
        Vector3Int cell;
        MyTileState after;
    };
    // The last two rows are cells that a tap does select outside the tutorial, as the panel test
    // shows, so here the first-run flag is what holds them back.
    const Case cases[] = {
        {"a covered oak", oak, MyTileState::Unselected},
        {"an uncovered tree", tree, MyTileState::Selected},
        {"an uncovered stump, no animal", stump, MyTileState::Unselected},
        {"plain ground, no animal", {0, 3, 0}, MyTileState::Unselected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ground->Click(Centre(c.cell));
        EXPECT_EQ(TileAt(c.cell)->state, c.after);
    }
    // Once uncovered, the oak answers too.
    coverMap->SetTile(oak, nullptr);
    ground->Click(Centre(oak));
    EXPECT_EQ(TileAt(oak)->state, MyTileState::Selected);
}

TEST_F(GroundTest, CampAreaGrowsWithTheLevelAndTheFireFollowsTheWood) {
    WoodControl* wood = LinkBoard(0);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        // Level 2 runs without wood, so that one pass of the loop sees the fire go out and the
        // next sees it burn again.
        wood->Quantity = level == 2 ? 0 : 4;
        ground->SetCampTiles(level);
        int camp = 0;
        for (Vector3Int cell : GroundControl::GetNeighbours({0, 0, 0}, level)) {
            // The origin carries the fire tile instead of a camp tile and is checked on its own
            // below.
            if (cell == Vector3Int{0, 0, 0}) continue;
            EXPECT_EQ(groundMap->GetTile(cell), Tile(kCamp));
            ++camp;
        }
        // Ring n has 6n cells, so the rings add up to 3 * level * (level + 1): 6, 18 and 36 for
        // levels 1 to 3.
        EXPECT_EQ(camp, 3 * level * (level + 1));
        EXPECT_EQ(groundMap->GetTile({0, 0, 0}), Tile(level == 2 ? kFireOut : kFire));
        EXPECT_TRUE(ground->CheckOnBase({0, 0, 0}));
        // Camp positions: every camp cell's centre, the origin last.
        auto list = ground->GetCampPositionList();
        ASSERT_EQ(static_cast<int>(list.size()), camp + 1);
        EXPECT_EQ(list.back(), Vector3(0, 0, 0));
        // Writing i + 1 < size leaves out the origin at the end of the list and avoids subtracting
        // from an unsigned size.
        for (std::size_t i = 0; i + 1 < list.size(); ++i) EXPECT_TRUE(ground->CheckOnBase(list[i]));
    }
    // The cell outside the rings is untouched.
    EXPECT_EQ(TileAt({4, 4, 0})->type, MyTileType::Ground);
    // The wood still stands at 4 here, so the argument alone puts the fire out.
    ground->SetFireTile(true);
    EXPECT_EQ(groundMap->GetTile({0, 0, 0}), Tile(kFireOut));
}

TEST_F(GroundTest, AMapWithoutCampCellsHasOnlyTheOriginAsCampPosition) {
    // This also removes the camp that SetUp had painted, and the refill puts plain ground on the
    // origin too.
    groundMap->ClearAllTiles();
    FillGround({-2, -2, 0}, {2, 2, 0});
    auto list = ground->GetCampPositionList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], Vector3(0, 0, 0));
    EXPECT_TRUE(ground->GetAreaVector3IntList(0).empty());
    EXPECT_EQ(ground->GetAreaVector3IntList(1), GroundControl::GetNeighbours({0, 0, 0}, 1));
}

TEST_F(GroundTest, WorkedTreesBecomeStumpsOrClearedGround) {
    ground->DevelopTheTile(Centre(tree));
    EXPECT_EQ(groundMap->GetTile(tree), Tile(kStump));
    ground->ClearTile(Centre(oak) + Vector3(0.1f, 0.1f, 0));
    EXPECT_EQ(groundMap->GetTile(oak), Tile(kCleared));
    EXPECT_EQ(TileAt(oak)->type, MyTileType::Ground);
    EXPECT_EQ(ground->GetCellCenterByWorldPosition(Centre(oak) + Vector3(0.2f, -0.2f, 0)), Centre(oak));
}

// An obstacle on its own layer blocks a cell even though the ground beneath it is plain. The
// ground control and the scanned graph have to agree on each blocked cell, since routes are
// planned on the graph.
TEST_F(GroundTest, WaterSwampObstaclesAndRocksAreNotWalkable) {
    obstaclesMap->SetTile({0, 3, 0}, Tile(kRock));
    groundMap->SetTile({1, 3, 0}, Tile(kRocky));
    // The scan in SetUp ran before these two tiles were set, so without a new one their nodes
    // would still count as walkable.
    finder->Scan();
    for (Vector3Int cell : {water, swamp, Vector3Int{0, 3, 0}, Vector3Int{1, 3, 0}}) {
        EXPECT_FALSE(ground->IsWalkable(cell));
        EXPECT_FALSE(finder->graph.NodeAt(cell)->walkable);
    }
    for (Vector3Int cell : {tree, oak, stump, Vector3Int{0, 0, 0}, Vector3Int{1, 0, 0}})
        EXPECT_TRUE(ground->IsWalkable(cell));
}

// Allows a difference of 0.001, since positions computed along different ways may differ by a
// rounding error.
bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; }

TEST_F(GroundTest, AFreeSpotForAMoveLiesNextToThePositionOffTheBase) {
    // Ringed by swamp, the nearest walkable cell to a swamp picked around him may lie beyond it:
    // the move there would cross the swamp. He stays or steps to a walkable neighbour.
    const Vector3Int ringed{-2, -3, 0};
    for (const Vector3Int& cell : GroundControl::GetNeighbours(ringed, 1))
        if (cell != ringed) groundMap->SetTile(cell, Tile(kSwamp));
    finder->Scan();
    for (const Vector3Int from : {Vector3Int{2, -1, 0}, ringed}) {
        SCOPED_TRACE("from " + std::to_string(from.x) + ", " + std::to_string(from.y));
        for (int i = 0; i < 60; ++i) {
            Vector3 to = ground->GetFreePositionForMove(Centre(from));
            EXPECT_FALSE(ground->CheckOnBase(to));
            Vector3Int cell = groundMap->WorldToCell(to);
            EXPECT_LE(engine::hex::Distance(cell, from), 1);
            EXPECT_TRUE(ground->IsWalkable(cell));
        }
    }
}

TEST_F(GroundTest, AFreeSpotForAMoveGivesUpAfterAHundredTries) {
    // From the fire the whole neighbourhood is base: every try lands on it.
    const Vector3 to = ground->GetFreePositionForMove({0, 0, 0});
    // The method has no way to report failure: after the last try it still returns a position,
    // here one on the base, so a caller that must stay off the base has to check the result.
    EXPECT_TRUE(ground->CheckOnBase(to));
    EXPECT_LE(engine::hex::Distance(groundMap->WorldToCell(to), {0, 0, 0}), 1);
    // With the origin off the base the origin comes back at once.
    groundMap->SetTile({0, 0, 0}, Tile(kGround));
    // There is free ground all around (3, 3), so getting the origin back shows that the origin is
    // tested before any neighbour is tried.
    EXPECT_TRUE(Near(ground->GetFreePositionForMove(Centre({3, 3, 0})), {0, 0, 0}));
}

TEST_F(GroundTest, ASpawnPointIsReachableAndOffTheBase) {
    // Dereferencing the result below relies on SetUp having scanned a filled map, which leaves a
    // node to be found.
    auto start = finder->GetNearest({0, 0, 0});
    auto reachable = finder->GetReachableNodes(*start);
    for (int i = 0; i < 30; ++i) {
        auto p = ground->GetFreePositionForSpawn();
        ASSERT_TRUE(p.has_value());
        EXPECT_FALSE(ground->CheckOnBase(*p));
        bool found = false;
        for (auto& n : reachable) found = found || Near(n.Position(), *p);
        EXPECT_TRUE(found);
    }
}

// A higher fire paints the swamp three rings out as camp: the path graph lets the hero walk
// there, so a way home to it (the nearest base target from the west) is not cut short.
TEST_F(GroundTest, ASwampTurnedIntoCampIsWalkable) {
    LinkBoard(4);
    auto walkable = [&](Vector3Int cell) {
        auto node = finder->GetNearest(Centre(cell));
        return node && groundMap->WorldToCell(node->Position()) == cell;
    };
    ASSERT_FALSE(walkable(swamp));
    ground->SetCampTiles(3);
    ASSERT_EQ(groundMap->GetTile(swamp), Tile(kCamp));
    EXPECT_TRUE(walkable(swamp));
}

TEST_F(GroundTest, ASpawnPointIsFoundOrRefusedWithoutEndlessPicks) {
    // Camp everywhere but one cell far out: the picks miss, the free cell is still found.
    groundMap->ClearAllTiles();
    // Level 4 paints 3 * 4 * 5 = 60 camp cells and the fire, so the one cell freed below is 1 of
    // 61 and random picks alone would often miss it.
    ground->SetCampTiles(4);
    const Vector3Int lone{2, 4, 0};
    // Makes sure that the chosen cell really belongs to the outermost ring; otherwise the map
    // would not be as full as the test assumes.
    ASSERT_EQ(groundMap->GetTile(lone), Tile(kCamp));
    groundMap->SetTile(lone, Tile(kGround));
    finder->Scan();
    for (int i = 0; i < 5; ++i) {
        auto p = ground->GetFreePositionForSpawn();
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(groundMap->WorldToCell(*p), lone);
    }
    // Nothing but the base: no point, and the spawner skips its animals with a warning.
    groundMap->SetTile(lone, Tile(kCamp));
    finder->Scan();
    EXPECT_FALSE(ground->GetFreePositionForSpawn().has_value());
    animals->Initialize(ground);
    // Older log lines are dropped, so the warning found below must come from this spawn call.
    engine::Debug::ClearEntries();
    animals->SpawnAnimals();
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "No free cell to spawn an animal"));
    // An empty map: no graph nodes at all.
    groundMap->ClearAllTiles();
    finder->Scan();
    EXPECT_FALSE(ground->GetFreePositionForSpawn().has_value());
}

TEST_F(GroundTest, InitializeSubscribesTheMapReloadsAndTheSpawner) {
    // A count of exactly 1 matters: a handler subscribed twice would load the map or spawn the
    // animals twice for one event.
    EXPECT_EQ(events->OnRestartEvent.CountOf(ground, &GroundControl::ReloadCurrentMap), 1u);
    EXPECT_EQ(events->OnStartNewGameEvent.CountOf(ground, &GroundControl::LoadRandomMap), 1u);
    EXPECT_EQ(events->OnMapLoadedEvent.CountOf(animals, &AnimalSpawnControl::SpawnAnimalsOnMap), 1u);
    EXPECT_EQ(events->OnNight.CountOf(animals, &AnimalSpawnControl::Reset), 1u);
    events->OnStartNewGameEvent.Invoke();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("CurrentMapIndex"));
    // The stored levels fill a field of 13 by 19 cells, 247 in all, which replaces the small map
    // of the fixture.
    EXPECT_EQ(groundMap->tileCount(), 13u * 19u);
}

}  // namespace
