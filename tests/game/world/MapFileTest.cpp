/*
 * Checks how the tile maps become lists of palette index and position, are stored as JSON, and are
 * read back into the ground and obstacles maps. Most tests place tiles by hand, save or write a
 * file, load it through the manager or the ground control, then compare cells, log entries and
 * events. The maps and the log persist within a test, so the loops over load cases reset the maps
 * before each case. The path rescan and the map announcement come only as game time advances, so
 * tests about them must call Advance after the load.
 */
#include "WorldFixture.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/storage/Resources.h"

#include "game/core/FileHandler.h"

namespace {

using engine::Vector3Int;

// Binary mode keeps the bytes as they are on disk, which the exact comparisons below need. A file
// that cannot be opened yields an empty string rather than a failure.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// The temporary stream is closed at the end of the statement, so the text is on disk before the
// next call loads it. Earlier content is replaced.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Keeps the order of the record, so that a comparison checks the sequence of the cells and not
// just which ones are present.
std::vector<Vector3Int> Cells(const TilemapData& d) {
    std::vector<Vector3Int> out;
    for (const auto& t : d.tiles) out.push_back(t.position);
    return out;
}

TEST_F(WorldTest, SavedCellsRunByColumnThenRowSkippingEmptyAndForeignTiles) {
    // Bounds from (-2, -1) with size (3, 2): every cell but two is set.
    groundMap->SetTile({-2, -1, 0}, Tile(kTree));
    groundMap->SetTile({-2, 0, 0}, Tile(kOak));
    groundMap->SetTile({-1, 0, 0}, Tile(kWater));
    // A tile that exists on the map but has no palette entry, and so no index to save. Its cell,
    // like the empty (-1, -1), must leave no trace in the record.
    auto foreign = std::make_shared<engine::LevelTile>();
    foreign->name = "NotInPalette";
    groundMap->SetTile({0, -1, 0}, foreign);
    groundMap->SetTile({0, 0, 0}, Tile(kFire));
    obstaclesMap->SetTile({-1, 0, 0}, Tile(kRock));
    ASSERT_EQ(groundMap->cellBounds(), (engine::BoundsInt{{-2, -1, 0}, {3, 2, 1}}));

    manager->CreateSave(3);
    EXPECT_EQ(manager->_saveDay, 3);
    const std::string text = ReadText(FileHandler::GetSavePath("save_3.txt"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It pins the field names and their order, which parsing the file back would not reveal.
    EXPECT_EQ(text.rfind(R"({"Items":[{"key":"Ground","tiles":[{"id":1,"position":{"x":-2,"y":-1,"z":0}},)", 0), 0u)
        << text;
    auto records = FileHandler::ReadListFromSave<TilemapData>(FileHandler::GetSavePath("save_3.txt"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].key, "Ground");
    // x is the outer loop and y the inner one: column -2 gives rows -1 and 0, column -1 only row
    // 0, and column 0 only row 0 because the foreign tile at (0, -1) is skipped.
    EXPECT_EQ(Cells(records[0]), (std::vector<Vector3Int>{{-2, -1, 0}, {-2, 0, 0}, {-1, 0, 0}, {0, 0, 0}}));
    std::vector<int> ids;
    for (const auto& t : records[0].tiles) ids.push_back(t.id);
    EXPECT_EQ(ids, (std::vector<int>{kTree, kOak, kWater, kFire}));
    EXPECT_EQ(records[1].key, "Obstacles");
    ASSERT_EQ(records[1].tiles.size(), 1u);
    EXPECT_EQ(records[1].tiles[0].id, kRock);
}

TEST_F(WorldTest, APaletteHoldingATileTwiceWritesTheLowerIndex) {
    // Appends a second entry for the oak, so the same tile now matches both kOak and the last
    // index of the palette.
    manager->levelTileList.push_back(Tile(kOak));
    groundMap->SetTile({0, 0, 0}, Tile(kOak));
    auto records = manager->BuildRecords();
    ASSERT_EQ(records[0].tiles.size(), 1u);
    EXPECT_EQ(records[0].tiles[0].id, kOak);
}

TEST_F(WorldTest, ALoadedSaveGivesFullTreesTemplateStumpsAndUnselectedCells) {
    FillGround({-2, -2, 0}, {2, 2, 0});
    groundMap->SetTile({1, 1, 0}, Tile(kTree));
    groundMap->SetTile({-1, 1, 0}, Tile(kOak));
    groundMap->SetTile({1, -1, 0}, Tile(kStump));
    // Wood and state are changed before saving to show that they do not survive: a record holds
    // only id and position, so loading has to set them anew.
    TileAt({1, 1, 0})->woodCount = 2;
    TileAt({1, 1, 0})->state = MyTileState::InProcess;
    TileAt({-1, 1, 0})->state = MyTileState::Selected;
    TileAt({1, -1, 0})->woodCount = 1;
    manager->CreateSave(1);

    ground->LoadState(1);
    EXPECT_EQ(TileAt({1, 1, 0})->woodCount, RemoteConfigManager::GetTreeWood());
    EXPECT_EQ(TileAt({-1, 1, 0})->woodCount, RemoteConfigManager::GetOakWood());
    EXPECT_FLOAT_EQ(TileAt({-1, 1, 0})->timeOnTile, RemoteConfigManager::GetTimeOnOak());
    EXPECT_EQ(TileAt({1, -1, 0})->woodCount, WorldLayout::kStumpWood);
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y) EXPECT_EQ(TileAt({x, y, 0})->state, MyTileState::Unselected);
    // FillGround includes both corners, so -2 to 2 on each axis gives 5 by 5 cells. The three
    // later tiles replaced ground cells and added none.
    EXPECT_EQ(groundMap->tileCount(), 25u);
}

struct LoadCase {
    const char* name;
    std::string text;
    std::size_t groundCells;    // after the load, the ground map holding 4 cells before
    std::size_t obstacleCells;  // the obstacles map holding 1 cell before
    const char* error;          // a fragment of the error line, or nullptr
};

TEST_F(WorldTest, LoadingRecordsReportsWhatItCannotPlace) {
    // Only the first of the three tiles can be placed. Indexes 99 and -1 have no palette entry, so
    // a load of this record leaves one ground cell, (5, 5).
    const std::string g =
        R"({"key":"Ground","tiles":[{"id":1,"position":{"x":5,"y":5,"z":0}},{"id":99,"position":{"x":6,"y":5,"z":0}},{"id":-1,"position":{"x":7,"y":5,"z":0}}]})";
    // The counts tell apart three outcomes: a record with no tiles empties its map, a map with no
    // record is left alone, and text that cannot be parsed changes neither map. In the 'Roads'
    // case the Ground record after the unknown key must still load.
    const LoadCase cases[] = {
        {"missing palette entries skip their cells", R"({"Items":[)" + g + "]}", 1, 1,
         "Reference 99 could not be found."},
        {"an unknown key skips its record", R"({"Items":[{"key":"Roads","tiles":[]},)" + g + "]}", 1, 1,
         "Found saved data for tilemap called 'Roads', but Tilemap does not exist in scene."},
        {"an empty tiles array clears its map", R"({"Items":[{"key":"Ground","tiles":[]}]})", 0, 1, nullptr},
        {"a map without a record keeps its cells", R"({"Items":[{"key":"Obstacles","tiles":[]}]})", 4, 0, nullptr},
        {"an empty list", R"({"Items":[]})", 4, 1, nullptr},
        {"exactly {}", "{}", 4, 1, nullptr},
        {"an empty file", "", 4, 1, nullptr},
        {"text that is no JSON", "{\"Items\":[{\"key\":", 4, 1, "Map file 'save_2.txt' could not be read"},
        {"records of the wrong shape", R"({"Items":[{"key":"Ground","tiles":[{"id":"tree"}]}]})", 4, 1,
         "Map file 'save_2.txt' could not be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same 4 ground cells and 1 obstacle, otherwise the result of
        // the previous load would leak into the expected counts.
        groundMap->ClearAllTiles();
        obstaclesMap->ClearAllTiles();
        FillGround({0, 0, 0}, {1, 1, 0});
        obstaclesMap->SetTile({0, 0, 0}, Tile(kRock));
        WriteText(FileHandler::GetSavePath("save_2.txt"), c.text);
        // Without this, an error logged by an earlier case could satisfy or break the checks of
        // this one.
        engine::Debug::ClearEntries();
        manager->LoadSave(2);
        EXPECT_EQ(groundMap->tileCount(), c.groundCells);
        EXPECT_EQ(obstaclesMap->tileCount(), c.obstacleCells);
        if (c.error) {
            EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Error, c.error));
        } else {
            EXPECT_FALSE(engine::Debug::Contains(engine::LogType::Error, ""));
        }
        // Only the cases built on g end with one cell, and it must be the tile with the known
        // index.
        if (c.groundCells == 1) {
            EXPECT_NE(TileAt({5, 5, 0}), nullptr);
        }
    }
}

// A day map past the limits a map may hold is refused whole, before a tile is set: the maps keep
// what they had, the load says why and the file is kept aside. A map at the limits loads.
TEST_F(WorldTest, AMapPastTheLimitsIsRefusedWhole) {
    // Coordinates are passed as raw JSON text, so a case can write 3.0, 8.9e124 or a quoted
    // string, which an int parameter could not carry.
    auto cell = [](const std::string& x, const std::string& y, const std::string& z = "0") {
        return R"({"id":0,"position":{"x":)" + x + R"(,"y":)" + y + R"(,"z":)" + z + "}}";
    };
    // The empty Obstacles record makes a successful load visible: it clears the rock placed before
    // the load, while a refused load leaves it.
    auto map = [](const std::string& tiles) {
        return R"({"Items":[{"key":"Ground","tiles":[)" + tiles + R"(]},{"key":"Obstacles","tiles":[]}]})";
    };
    // The limit counts cells, both ends included: -255 to 256 is 512 and passes, -256 to 256 is
    // 513 and fails. The two cells near 2000000000 lie side by side, so distance from the origin
    // has to be checked apart from the span.
    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // nullptr: the map loads
    } cases[] = {
        {"512 cells a side", map(cell("-255", "0") + "," + cell("256", "511")), nullptr},
        {"a whole float", map(cell("3.0", "-2")), nullptr},
        {"513 cells across", map(cell("-256", "0") + "," + cell("256", "0")), "spans 513 by 1"},
        {"513 cells up", map(cell("0", "0") + "," + cell("0", "-512")), "spans 1 by 513"},
        {"far from the origin", map(cell("2000000000", "5") + "," + cell("2000000001", "5")), "too far out"},
        {"a deep z", map(cell("0", "0", "-2000000000")), "too far out"},
        {"past the int range", map(cell("0", "0", "8.9e124")), "not a whole number"},
        {"a fraction", map(cell("0.5", "0")), "not a whole number"},
        {"a text", map(cell("\"1\"", "0")), "not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        groundMap->ClearAllTiles();
        obstaclesMap->ClearAllTiles();
        FillGround({0, 0, 0}, {1, 1, 0});
        obstaclesMap->SetTile({0, 0, 0}, Tile(kRock));
        const std::string path = FileHandler::GetSavePath("save_2.txt");
        WriteText(path, c.text);
        const std::string problem = manager->LoadSave(2);
        if (!c.reason) {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(obstaclesMap->tileCount(), 0u);
            EXPECT_TRUE(std::filesystem::exists(path));
            continue;
        }
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        EXPECT_NE(problem.find("save_2.txt"), std::string::npos) << problem;
        // Still the 2 by 2 ground and the one rock, so the refusal came before either map was
        // touched.
        EXPECT_EQ(groundMap->tileCount(), 4u);
        EXPECT_EQ(obstaclesMap->tileCount(), 1u);
        EXPECT_FALSE(std::filesystem::exists(path)) << "kept aside";
    }
    Advance(0.25f);  // the rescans run over whatever map the last load left
}

// The limit is on the cells of the map: a full 512 by 512 ground takes obstacles on its cells,
// and only cells beyond that many, whatever their layers, or a layer listing more tiles than a
// map has cells, are refused.
TEST(MapLimits, AreCountedInCellsNotInTilesOfEveryLayer) {
    // 512 times 512 is 262144 tiles on as many different cells, exactly the limit.
    TilemapData fullGround{"Ground", {}};
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 512; ++y) fullGround.tiles.emplace_back(Vector3Int{x, y, 0}, 0);
    auto obstacles = [](std::vector<Vector3Int> cells) {
        TilemapData d{"Obstacles", {}};
        for (const auto& c : cells) d.tiles.emplace_back(c, 1);
        return d;
    };
    // 262145 entries that all name cell (0, 0, 0). The map covers a single cell, so only a count
    // of tiles per layer can refuse it.
    TilemapData oneCellOverAndOver{"Ground", std::vector<TileInfo>(512 * 512 + 1, TileInfo({0, 0, 0}, 0))};
    struct Case {
        const char* name;
        std::vector<TilemapData> records;
        const char* reason;  // nullptr: a map
    };
    // The three obstacles on the ground bring the tiles to 262147 but the cells stay at 262144, so
    // that map passes. The one at (3, 512) adds cell 262145 and is refused for the cell count,
    // though it also makes the map 513 cells high.
    const Case cases[] = {
        {"a full ground", {fullGround, obstacles({})}, nullptr},
        {"a full ground with obstacles on it",
         {fullGround, obstacles({{0, 0, 0}, {511, 511, 0}, {7, 300, 0}})},
         nullptr},
        {"a full ground and an obstacle off it", {fullGround, obstacles({{3, 512, 0}})}, "more than 262144 cells"},
        {"a layer listing one cell more often than a map has cells",
         {oneCellOverAndOver},
         "'Ground' holds more than 262144 tiles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = TilemapManager::CheckMapLimits(c.records);
        if (!c.reason) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        }
    }
}

TEST_F(WorldTest, ABrokenOrMissingFileStillEndsInALoadedMap) {
    int loaded = 0;
    events->OnMapLoadedEvent.AddListener([&] { ++loaded; });
    WriteText(FileHandler::GetSavePath("save_4.txt"), "not json at all");
    manager->LoadSave(4);
    // Comes before any time has passed since the first load, yet each load must still bring its
    // own rescan and announcement, hence the two counts of 2 below.
    manager->LoadSave(5);  // no such file
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Error, "save_4.txt"));
    EXPECT_FALSE(std::filesystem::exists(FileHandler::GetSavePath("save_5.txt")));
    Advance(0.25f);
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(LogCount("Path graph rescanned"), 2);
}

TEST_F(WorldTest, ALevelLoadRescansThenAnnouncesTheMapOnce) {
    int loaded = 0;
    // Stays -1 if the event never fires. Reading the scan count inside the listener proves the
    // order: the rescan must already be done when the map is announced.
    int scansWhenLoaded = -1;
    events->OnMapLoadedEvent.AddListener([&] {
        ++loaded;
        scansWhenLoaded = finder->graph.scanCount();
    });
    const int scansBefore = finder->graph.scanCount();
    ground->ReloadCurrentMap();
    EXPECT_GT(groundMap->tileCount(), 100u);
    // Splits the wait in two: nothing is announced after 0.15, and the announcement must have come
    // by 0.25 in total.
    Advance(0.15f);
    EXPECT_EQ(loaded, 0);
    Advance(0.1f);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(scansWhenLoaded, scansBefore + 1);
    EXPECT_TRUE(engine::Debug::Contains("Path graph rescanned"));
}

TEST_F(WorldTest, TheTutorialMapLoadsWithoutRescanOrAnnouncement) {
    int loaded = 0;
    events->OnMapLoadedEvent.AddListener([&] { ++loaded; });
    ground->LoadTutorialMap();
    // Four times the wait that is enough for a level load, so a late announcement would be caught.
    Advance(1);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(engine::Debug::Contains("Load tutorial map"));
    EXPECT_FALSE(engine::Debug::Contains("Path graph rescanned"));
    ASSERT_NE(TileAt({0, 0, 0}), nullptr);
    EXPECT_EQ(TileAt({0, 0, 0})->type, MyTileType::Bonfire);
    // Its graph is built at the first use.
    EXPECT_TRUE(finder->GetNearest({2, 2, 0}).has_value());
}

TEST_F(WorldTest, NewGamePicksAStoredLevelAndRestartReloadsIt) {
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("CurrentMapIndex"));
    ground->ReloadCurrentMap();  // nothing stored: level 1
    auto level1 = manager->BuildRecords();
    std::set<int> seen;
    // The picks are random, so seeing every level relies on forty draws being enough. A larger
    // kMapsCount may need more.
    for (int i = 0; i < 40; ++i) {
        ground->LoadRandomMap();
        // The default 0 lies below the valid range, so a pick that stored nothing fails the next
        // assertion.
        int index = engine::PlayerPrefs::GetInt("CurrentMapIndex", 0);
        ASSERT_GE(index, 1);
        ASSERT_LE(index, WorldLayout::kMapsCount);
        seen.insert(index);
        auto picked = manager->BuildRecords();
        ground->ReloadCurrentMap();
        auto again = manager->BuildRecords();
        // Equal sizes are asserted first because the loop below indexes both lists by the length
        // of one.
        ASSERT_EQ(picked[0].tiles.size(), again[0].tiles.size());
        for (std::size_t k = 0; k < picked[0].tiles.size(); ++k) {
            ASSERT_EQ(picked[0].tiles[k].id, again[0].tiles[k].id);
            ASSERT_EQ(picked[0].tiles[k].position, again[0].tiles[k].position);
        }
    }
    // With each index already held between 1 and kMapsCount, a set of this size means that every
    // level was picked.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(WorldLayout::kMapsCount));
    (void)level1;
}

TEST_F(WorldTest, AuthoringWritesIntoTheLevelsFolder) {
    ground->ReloadCurrentMap();
    // Sets the number in the file name only. The tiles written are those now on the maps, here
    // level 1, since no index is stored.
    manager->Level = 7;
    manager->CreateLevel();
    manager->CreateTutorial();
    const std::string level = ReadText(FileHandler::GetLevelsFolderPath("level_7.txt"));
    // Level 1 loaded and written again must match its shipped text byte for byte, so a change to
    // the writer's field order, cell order or spacing shows up here.
    EXPECT_EQ(level, *engine::Resources::LoadText("Level_1"));
    EXPECT_FALSE(ReadText(FileHandler::GetLevelsFolderPath("tutorial.txt")).empty());
}

}  // namespace
