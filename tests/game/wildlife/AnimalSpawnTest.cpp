/*
 * Tests the animals of a day from spawning to saving, loading and resetting, in a full headless
 * game. The spawner chooses kinds from the day and the configured count, and keeps a record of
 * each spawn point next to the live animals; only those records go into the day's file. Loading a
 * day rebuilds the animals from that file, or reports it, moves it aside and leaves the day empty
 * when it cannot be used. Other tests cover tap lookup by position, the tutorial rabbit and a
 * refused template list. Most tests call ClearAnimals after Start, because starting a game already
 * brings its own animals.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "WildlifeFixture.h"
#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/FileHandler.h"
#include "game/world/NightControl.h"
#include "support/TempDataFolder.h"

namespace {

// The spawner's error lines since the log was last cleared.
std::vector<std::string> Errors() {
    // An rfind from position 0 that returns 0 means the text starts with the spawner's tag, so
    // errors from other parts are left out. Tests clear the log first to count only their own.
    std::vector<std::string> out;
    for (const auto& e : engine::Debug::Entries())
        if (e.type == engine::LogType::Error && e.text.rfind("[AnimalSpawnControl]", 0) == 0) out.push_back(e.text);
    return out;
}

TEST_F(WildlifeTest, TheDaysMixFollowsTheDayAndTheCount) {
    // The list is filled from the back: the last five slots are wolves, the five before them
    // foxes, earlier ones rabbits. Bears then take as many slots from the front as the day's
    // number. Count 15 on day 2 gives 5 rabbits, 5 foxes and 5 wolves, of which the first two
    // rabbits become bears. On day 6 with count 10 the bears take all five foxes and one wolf;
    // from day 10 on they fill the list and stop at its end.
    struct Case {
        int count, day;
        std::vector<UnitType> slots;
    };
    const auto B = UnitType::BEAR, W = UnitType::WOLF, F = UnitType::FOX, R = UnitType::RABBIT;
    const Case cases[] = {
        {10, 0, {F, F, F, F, F, W, W, W, W, W}},
        {10, 1, {B, F, F, F, F, W, W, W, W, W}},
        {10, 4, {B, B, B, B, F, W, W, W, W, W}},
        {10, 6, {B, B, B, B, B, B, W, W, W, W}},
        {10, 10, {B, B, B, B, B, B, B, B, B, B}},
        {10, 14, {B, B, B, B, B, B, B, B, B, B}},
        {15, 2, {B, B, R, R, R, F, F, F, F, F, W, W, W, W, W}},
        {5, 0, {W, W, W, W, W}},
        {5, 2, {B, B, W, W, W}},
        {3, 1, {B, W, W}},
        {0, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " day " + std::to_string(c.day));
        Start({"_animalsSpawnCount=int:" + std::to_string(c.count)});
        ClearAnimals();
        // SpawnAnimals takes the day from this preference, so it is set after the start and just
        // before the call.
        engine::PlayerPrefs::SetInt("CurrentDay", c.day);
        spawner().SpawnAnimals();
        std::vector<UnitType> kinds;
        for (const auto& r : spawner().Records()) kinds.push_back(r.type);
        EXPECT_EQ(kinds, c.slots);
        ASSERT_EQ(Live().size(), c.slots.size());
        // Records and live animals run in the same order, so slot i of one belongs to slot i of
        // the other.
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            AnimalControl* a = Live()[i];
            EXPECT_EQ(a->type, c.slots[i]);
            // Spawned where it was recorded, off the base, and that point is its position.
            EXPECT_EQ(a->gameObject->GetPosition(), spawner().Records()[i].position);
            EXPECT_EQ(a->position, spawner().Records()[i].position);
            EXPECT_FALSE(board().ground->CheckOnBase(a->position));
            // Either divider is accepted, as the animals do not all get the same one.
            EXPECT_TRUE(a->GetMoveDivider() == 1 || a->GetMoveDivider() == 2);
        }
    }
}

TEST_F(WildlifeTest, TheDaysFileHoldsTheSpawnPointsAndAReloadBringsEveryAnimalBack) {
    Start();
    ClearAnimals();
    engine::PlayerPrefs::SetInt("CurrentDay", 3);
    spawner().SpawnAnimals();
    // A copy and not a reference: the reload further down clears the spawner's own records and
    // fills them again.
    const std::vector<SaveUnitData> spawned = spawner().Records();
    board().ground->SaveState(3);

    const std::string path = FileHandler::GetSavePath("animals_3.txt");
    std::ifstream in(path);
    ASSERT_TRUE(in.good()) << path;
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str());
    ASSERT_EQ(json["Items"].size(), 10u);
    // Slot order: bears first, wolves last; kinds by number, points as x, y, z.
    EXPECT_EQ(json["Items"][0]["type"], 20);
    EXPECT_EQ(json["Items"][3]["type"], 10);
    EXPECT_EQ(json["Items"][9]["type"], 13);
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        EXPECT_FLOAT_EQ(json["Items"][i]["position"]["x"].get<float>(), spawned[i].position.x);
        EXPECT_FLOAT_EQ(json["Items"][i]["position"]["y"].get<float>(), spawned[i].position.y);
        EXPECT_EQ(json["Items"][i]["position"]["z"].get<float>(), 0.0f);
    }

    // The day goes on: animals move, one is eaten, one is beaten.
    for (int h = 0; h < 3; ++h) {
        events().OnHouerUpdate.Invoke();
        // A move takes about 2 s, so each hour's move is finished before the next hour is
        // announced.
        Run(2.2);
    }
    auto live = Live();
    // Animals may already have eaten one another, so the test makes sure two are left to remove.
    ASSERT_GE(live.size(), 2u);
    engine::Destroy(live[0]->gameObject);
    engine::Destroy(live[1]->gameObject);
    // Destroying is deferred, so a short run lets the two objects really go before the file is
    // read again.
    Run(0.1);
    std::ifstream again(path);
    std::stringstream later;
    later << again.rdbuf();
    EXPECT_EQ(later.str(), text.str());  // what the animals did never reaches the file

    // Reloading the day: the spawner resets and recreates all ten at their spawn points.
    spawner().SpawnAnimalsOnMap();
    Run(0.1);
    auto back = Live();
    ASSERT_EQ(back.size(), spawned.size());
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        EXPECT_EQ(back[i]->type, spawned[i].type);
        EXPECT_EQ(back[i]->gameObject->GetPosition(), spawned[i].position);
        EXPECT_EQ(back[i]->position, spawned[i].position);
        // A move count of 0 shows that these are new animals and not the old ones put back in
        // place.
        EXPECT_EQ(back[i]->GetMoveCount(), 0);
    }
    // The reload replaces the records; had it added to them there would now be twenty.
    EXPECT_EQ(spawner().Records().size(), spawned.size());
}

// A day resumed from its files brings its animals back alive: when the hours go by in play they
// move away from the points the file holds.
TEST_F(WildlifeTest, AResumedDaysAnimalsMoveWhenTheHoursGoBy) {
    TempDataFolder folder;
    Start();
    ClearAnimals();
    engine::PlayerPrefs::SetInt("CurrentDay", 3);
    spawner().SpawnAnimals();
    const std::vector<SaveUnitData> saved = spawner().Records();
    board().ground->SaveState(3);
    // Day 3's files are all in place, so a start may resume it.
    engine::PlayerPrefs::SetInt("LastSavedDay", 3);
    ASSERT_FALSE(saved.empty());

    // The game starts again, on the stored day 3.
    HeadlessOptions options;
    options.seed = 7;
    Build(options);
    Run(1);
    ASSERT_EQ(board().GetCurrentDay(), 3);
    // These references turn empty when their animal is destroyed, which the loop below relies on;
    // plain pointers would dangle once one is eaten.
    std::vector<engine::Ref<AnimalControl>> resumed;
    for (AnimalControl* a : Live()) resumed.emplace_back(a);
    ASSERT_EQ(resumed.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(resumed[i]->type, saved[i].type);
        // Checked before play begins, so the resumed animals are known to stand on the saved
        // points and any later difference is a move.
        EXPECT_EQ(resumed[i]->gameObject->GetPosition(), saved[i].position);
    }

    gm().SetOnPlay();
    const float start = board().clock->GetCurrentHour();
    // The length is worked out from the clock's own ticks per hour, so that a little over two
    // hours pass whatever that setting is.
    Run(2.2 * board().clock->GetOneHourTickCount());
    ASSERT_GE(board().clock->GetCurrentHour(), start + 2);
    int moved = 0, alive = 0;
    for (std::size_t i = 0; i < resumed.size(); ++i) {
        if (!resumed[i] || resumed[i]->gameObject->IsDestroyQueued()) continue;  // eaten on the way
        SCOPED_TRACE("animal " + std::to_string(i));
        ++alive;
        // Two full hours have passed, so every survivor must have set out at least twice.
        EXPECT_GE(resumed[i]->GetMoveCount(), 2);
        // Position is counted and not demanded of each animal, since after several moves one may
        // stand on its old point again. One that stands elsewhere is enough.
        if (resumed[i]->gameObject->GetPosition() != saved[i].position) ++moved;
    }
    // If all had been eaten, the checks in the loop would have been skipped and the test would
    // have proved nothing.
    ASSERT_GT(alive, 0);
    EXPECT_GT(moved, 0);
}

TEST_F(WildlifeTest, AMissingDayFileGivesADayWithoutAnimalsAndABrokenOneSpawnsNone) {
    Start();
    ClearAnimals();
    engine::Debug::ClearEntries();
    spawner().LoadState(7);
    EXPECT_TRUE(Live().empty());
    EXPECT_TRUE(Errors().empty()) << "a missing file is a day without animals, nothing to report";

    // A cell of the map where no one walks (water, swamp or rock).
    std::string wet;
    // The cell is searched for on the loaded map and not written down, so the case holds for
    // whatever map the game starts with. The visit cannot be broken off, so once a cell is found
    // the remaining calls return at once.
    GroundControl& ground = *board().ground;
    ground._ground->ForEachTile([&](engine::Vector3Int cell, const engine::TileRef&) {
        if (!wet.empty() || ground.IsWalkable(cell)) return;
        const engine::Vector3 at = ground._ground->GetCellCenterWorld(cell);
        wet = R"({"Items":[{"position":{"x":)" + std::to_string(at.x) + R"(,"y":)" + std::to_string(at.y) +
              R"(,"z":0},"type":13}]})";
    });
    ASSERT_FALSE(wet.empty());
    std::string many = "{\"Items\":[";
    // Each of the 1001 entries has the same point and kind, and the expected message names their
    // number, so it is the count that gets this file refused.
    for (int i = 0; i < 1001; ++i) many += std::string(i ? "," : "") + R"({"position":{"x":0,"y":0},"type":13})";
    many += "]}";
    // Each text fails at a different stage, and the reason is the fragment its message must
    // contain. 1e39 is a valid JSON number but above the largest float, about 3.4e38; 1e12 does
    // not fit a 32-bit kind. "Off the map" puts a good animal before the bad one: the file is
    // refused as a whole, and the message counts from 0, hence "animal 1".
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"cut short", R"({"Items":[{"position":{"x":1})", "Malformed"},
        {"beyond float range", R"({"Items":[{"position":{"x":1e39,"y":0,"z":0},"type":13}]})", "finite"},
        {"not a number", R"({"Items":[{"position":{"x":"a","y":0},"type":13}]})", "finite"},
        {"kind out of range", R"({"Items":[{"position":{"x":0,"y":0},"type":1e12}]})", "whole number"},
        {"off the map", R"({"Items":[{"position":{"x":0,"y":0},"type":13},{"position":{"x":500,"y":0},"type":13}]})",
         "animal 1 stands off the map"},
        {"too many", many, "1001 animals"},
        {"where no one walks", wet, "animal 0 stands where no one can walk"},
    };
    AllowLogged("The animals of day 8 could not be read");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Debug::ClearEntries();
        const std::string path = FileHandler::GetSavePath("animals_8.txt");
        {
            // The inner block closes the stream, so the whole text is on disk before LoadState
            // reads it.
            std::ofstream out(path);
            out << c.text;
        }
        spawner().LoadState(8);
        EXPECT_TRUE(Live().empty());
        EXPECT_TRUE(spawner().Records().empty());
        auto errors = Errors();
        // Exactly one line per bad file, even where several entries could be complained about.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("animals of day 8"), std::string::npos) << errors[0];
        // Moved aside, so the next start does not meet it again.
        EXPECT_FALSE(std::filesystem::exists(path));
        // The file moved aside keeps its name with a suffix that varies, so it is found by its
        // prefix. It is deleted here so that the next case can only find its own copy.
        bool kept = false;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
            if (e.path().filename().string().rfind("animals_8.txt.unreadable-", 0) == 0) {
                kept = true;
                std::filesystem::remove(e.path());
            }
        EXPECT_TRUE(kept);
    }
}

// Reset empties the spawner's lists at once, while the animal objects are only queued for
// destruction and go with the flush.
TEST_F(WildlifeTest, EveryResetEventClearsTheAnimalsAtTheFramesEnd) {
    struct Case {
        const char* name;
        // A pointer to member, because Start builds a new game with a new event manager for each
        // case; it is applied to the current one through events().
        engine::Event EventManager::*event;
    } cases[] = {{"night", &EventManager::OnNight},
                 {"new game", &EventManager::OnStartNewGameEvent},
                 {"restart", &EventManager::OnRestartEvent}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ASSERT_EQ(Live().size(), 10u);
        // Exactly one subscription: none would leave the animals standing, and two would run the
        // reset twice.
        EXPECT_EQ((events().*c.event).CountOf(&spawner(), &AnimalSpawnControl::Reset), 1u);
        (events().*c.event).Invoke();
        EXPECT_TRUE(spawner().Items().empty());
        EXPECT_TRUE(spawner().Records().empty());
        driver->scene().FlushDestroys();
        // A new game and a restart load a map, whose loaded event brings a fresh day-0 mix.
        Run(3);
        // Asked only of the night, since after the other two events the freshly loaded map has
        // animals again.
        if (c.event == &EventManager::OnNight) {
            EXPECT_TRUE(Live().empty());
        }
        // Two resets in one frame, and one on an empty spawner, are harmless.
        spawner().Reset();
        spawner().Reset();
        Run(0.1);
        EXPECT_TRUE(Live().empty());
    }
}

TEST_F(WildlifeTest, AnimalOnPositionComparesTheStoredPointInThePlane) {
    Start();
    AnimalControl* a = Live().at(0);
    const engine::Vector3 p = a->position;
    // The point counts as hit when it lies less than 0.5 away, with 0.5 itself outside. It is a
    // circle and not a square: (0.3, 0.3) is 0.42 away and found, (0.36, 0.36) is 0.51 away and
    // not. Height is ignored, so an offset of 7 in z still hits.
    struct Case {
        engine::Vector3 offset;
        bool found;
    } cases[] = {{{0.49f, 0, 0}, true},   {{0.5f, 0, 0}, false},      {{0, -0.49f, 0}, true},
                 {{0.3f, 0.3f, 0}, true}, {{0.36f, 0.36f, 0}, false}, {{0, 0, 7}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(spawner().AnimalOnPosition(p + c.offset), c.found)
            << c.offset.x << " " << c.offset.y << " " << c.offset.z;

    // While it moves, a tap is compared with its previous target.
    const engine::Vector3 target = p + engine::Vector3{3, 0, 0};
    // The stored position changes on arrival, not on departure. After 1 s the animal is under way
    // and still found at its old point; after 2.1 s it has arrived and is found at the target
    // only.
    a->MoveToPosition(target);
    Run(1);
    EXPECT_TRUE(spawner().AnimalOnPosition(p));
    EXPECT_FALSE(spawner().AnimalOnPosition(a->gameObject->GetPosition()));
    Run(1.1);
    EXPECT_TRUE(spawner().AnimalOnPosition(target));
    EXPECT_FALSE(spawner().AnimalOnPosition(p));

    ClearAnimals();
    EXPECT_FALSE(spawner().AnimalOnPosition(target));
}

TEST_F(WildlifeTest, TheTutorialRabbitStartsAwayAndWalksToTheCellOfOneOne) {
    Start();
    ClearAnimals();
    spawner().SpawnTutorialAnimal();
    ASSERT_EQ(Live().size(), 1u);
    AnimalControl* rabbit = Live()[0];
    EXPECT_EQ(rabbit->type, UnitType::RABBIT);
    // The object stands at (3, 3) while the stored position is still zero, so the two differ until
    // the rabbit has finished its first walk.
    EXPECT_EQ(rabbit->gameObject->GetPosition(), (engine::Vector3{3, 3, 0}));
    EXPECT_EQ(rabbit->position, (engine::Vector3{}));
    EXPECT_TRUE(spawner().Records().empty());  // never saved
    const engine::Vector3 centre = board().ground->GetCellCenterByWorldPosition({1, 1, 0});
    // The first hour brings the rabbit to the cell's centre; the second one shows that it stays
    // there.
    for (int hour = 0; hour < 2; ++hour) {
        events().OnHouerUpdate.Invoke();
        Run(1);
        // One second into the first walk the stored position is still the old one. In the second
        // hour it already equals the centre, so this check applies to the first pass alone.
        if (hour == 0) {
            EXPECT_EQ(rabbit->position, (engine::Vector3{}));
        }
        Run(1.1);
        EXPECT_EQ(rabbit->gameObject->GetPosition(), centre);
        EXPECT_EQ(rabbit->position, centre);
    }
    EXPECT_TRUE(spawner().AnimalOnPosition(centre));
}

TEST_F(WildlifeTest, ATemplateListWithoutASpawnedKindIsRefusedAtStartUp) {
    HeadlessOptions options;
    options.seed = 3;
    options.prefs = {"isFirstRun=int:0"};
    // The hook runs before the scene's objects wake, so the shortened list is in place when the
    // spawner checks it.
    options.scene.beforeWake = [](SceneContext& ctx) {
        auto* s = ctx.scene.FindComponent<AnimalSpawnControl>();
        auto list = AnimalTemplates();
        // Two kinds are removed, to show that the refusal names all that are missing in one
        // message and does not stop at the first.
        std::erase_if(list,
                      [](const UnitTypeToTemplate& t) { return t.type == UnitType::FOX || t.type == UnitType::BEAR; });
        s->SetTemplates(list);
    };
    AllowLogged("Animal templates refused");
    engine::Debug::ClearEntries();
    Build(options);
    Run(1);
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Error, "Animal templates refused: no template for FOX, BEAR"));
    EXPECT_TRUE(spawner().TemplatesRefused());
    // The list is refused as a whole: rabbits and wolves still have templates, yet none of them
    // appear either.
    EXPECT_TRUE(Live().empty());
    // The game itself goes on: the clock and the board run without animals.
    gm().SetOnPlay();
    Run(5);
    EXPECT_EQ(gm().GetState(), GameState::TimeIsOn);
}

}  // namespace

// "Load day" after a lost night meets a damaged animal file: the day comes back without animals,
// the file is reported and kept aside, and the night cover still lifts off the reloaded map.
TEST_F(WildlifeTest, ReloadingADayWithADamagedAnimalFileLiftsTheNightCover) {
    Start();
    engine::PlayerPrefs::SetInt("CurrentDay", 1);
    // Saves a complete day 1 first, so that the animal file overwritten below is the one damaged
    // part of it.
    board().ground->SaveState(1);
    engine::PlayerPrefs::SetInt("LastSavedDay", 1);
    const std::string path = FileHandler::GetSavePath("animals_1.txt");
    // The stream is a temporary and closes at the end of the statement, so the cut-off text is on
    // disk before the day is loaded.
    std::ofstream(path) << R"({"Items":[{"position":{"x":1)";
    board().nightCover->FullCover();
    Run(3);
    engine::Tilemap& cover = *board().ground->_cover;
    // Makes sure the cover was really laid; without tiles here, the count of 0 at the end would
    // show nothing.
    ASSERT_GT(cover.tileCount(), 0u);
    // Cleared right before the reload, so the single error expected below can only come from it.
    engine::Debug::ClearEntries();
    AllowLogged("The animals of day 1 could not be read");

    board().LoadPreviousDay();
    Run(3);
    EXPECT_EQ(cover.tileCount(), 0u);
    EXPECT_TRUE(Live().empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("animals of day 1"), std::string::npos) << Errors()[0];
    EXPECT_FALSE(std::filesystem::exists(path));
}
