/*
 * Drives the board from nightfall to the result message and checks what the player, the store and
 * a restarted board see afterwards. Nightfall strikes 20:00, RunNight steps the scene until the
 * message opens and captures the outcome, and the tests then press the message's buttons or build
 * a second board. PlayerPrefs is one store shared by the boards, so values have to be in it before
 * Load reads them; StoreFile moves it to disk for the tests that restart. With a level 1 camp,
 * food in stock and the hero at home, wood alone decides a night: 13 hours strike from 20:00 to
 * 8:00, each burning one unit.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/wildlife/AnimalSpawnControl.h"
#include "support/BoardFixture.h"

namespace {

// Brings the clock to 19:00 and lets the hour strike 20:00: the wood burns and the night begins.
void Nightfall(BoardFixture& f) {
    // SetHours raises no hour event of its own, so the first hour the listeners hear is 20:00.
    // Each AddMinute moves the shown time by half an hour: 19:00, 19:30, 20:00.
    f.clock().SetHours(19);
    f.clock().AddMinute();
    f.clock().AddMinute();
}

bool MessageOpen(BoardFixture& f) { return f.messages().IsOpen(); }

// The outcome copied at the moment the message opens, so that a test can go on pressing buttons
// without losing the values it compares.
struct NightEnd {
    std::string text;
    std::string clock;
    int day;
    int wood;
};

NightEnd RunNight(BoardFixture& f) {
    Nightfall(f);
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. After a
    // timeout the values below are still read and returned, and the test is already marked as
    // failed.
    EXPECT_TRUE(f.RunUntil([&] { return MessageOpen(f); }, 60 * 10));
    return {f.messages().message->text, f.clock().hours->text, f.board->GetCurrentDay(), f.wood().Quantity};
}

// The edge between the two cases is one unit. From 14, the 20:00 burn leaves 13 and the twelve
// hours up to 8:00 leave 1, which passes the last check. From 13 the same burns leave 0 at 8:00,
// so the night is lost in the morning and the day counter stays at 0.
TEST(MainBoardNight, WoodThatLastsOrIsLostAtTheMorningCheck) {
    struct Case {
        int woodAt19;  // the 20:00 burn leaves one less
        bool survived;
        int woodLeft;
    };
    for (auto [woodAt19, survived, woodLeft] : {Case{14, true, 1}, Case{13, false, 0}}) {
        BoardFixture f({}, {{"_startWood", woodAt19}, {"_startMeal", 100}});
        f.Load();
        NightEnd end = RunNight(f);
        EXPECT_EQ(end.clock, "8:00") << woodAt19;
        EXPECT_EQ(end.wood, woodLeft) << woodAt19;
        if (survived) {
            EXPECT_EQ(end.day, 1);
            EXPECT_EQ(end.text, "27 nights \n left.");
            EXPECT_EQ(f.clock().days->text, "1");
        } else {
            EXPECT_EQ(end.day, 0);
            EXPECT_EQ(end.text, MainBoardControl::LostNightMessage);
        }
    }
}

TEST(MainBoardNight, FirstCheckIsAtNightfallAndTheNightRunsTwelveHours) {
    // One unit is gone with the 20:00 burn, so the very first check finds no wood and the clock
    // never leaves 20:00.
    BoardFixture f({}, {{"_startWood", 1}, {"_startMeal", 100}});
    f.Load();
    NightEnd end = RunNight(f);
    EXPECT_EQ(end.text, MainBoardControl::LostNightMessage);
    EXPECT_EQ(end.clock, "20:00");
    EXPECT_EQ(f.gm->GetState(), GameState::TimeIsOff);

    BoardFixture g({}, {{"_startWood", 100}, {"_startMeal", 100}});
    g.Load();
    std::vector<int> hours;
    // The listener is added after Load and before the night, so it hears just the hours struck
    // from here on. Midnight arrives as hour 24 and not 0, although the clock's text shows 0:00.
    g.events->OnHouerUpdate.AddListener([&] { hours.push_back(static_cast<int>(g.clock().GetCurrentHour())); });
    RunNight(g);
    // Nightfall's own hour, then the twelve of the night.
    EXPECT_EQ(hours, (std::vector<int>{20, 21, 22, 23, 24, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(g.clock().hours->text, "8:00");

    // Every step of the night shows the time of its check: 25 of them, 20:00 to 8:00.
    BoardFixture h({}, {{"_startWood", 100}, {"_startMeal", 100}});
    h.Load();
    Nightfall(h);
    std::vector<std::string> shown{h.clock().hours->text};
    ASSERT_TRUE(h.RunUntil([&] {
        // Only a changed text is stored, since the condition is asked many times while one half
        // hour is shown. Storing comes before the message test; the other way round the last
        // entry, 8:00, could be missed.
        if (shown.back() != h.clock().hours->text) shown.push_back(h.clock().hours->text);
        return MessageOpen(h);
    }));
    std::vector<std::string> expected;
    for (int half = 0; half <= 24; ++half) {
        // Two entries per hour, wrapped at midnight: half 7 gives 23:30, half 8 gives 24 % 24 =
        // 0:00, and half 24 gives 32 % 24 = 8:00.
        int hour = (20 + half / 2) % 24;
        expected.push_back(std::to_string(hour) + (half % 2 ? ":30" : ":00"));
    }
    EXPECT_EQ(shown, expected);
}

// No start meal is set, so hunger grows by one with each hour. From 8:00 to 8:00 makes 24, the
// next 20:00 makes 36, which is still survived, and 21:00 makes 37, which loses. The 200 wood
// keeps the fire out of the result: 37 hours burn 37 units.
TEST(MainBoardNight, StarvationReachesTheLimitInTheSecondNight) {
    BoardFixture f({}, {{"_startWood", 200}});
    f.Load();
    f.gm->SetOnPlay();
    // The whole first day on the running clock, then the night.
    ASSERT_TRUE(f.RunUntil([&] { return MessageOpen(f); }, 60 * 120));
    EXPECT_EQ(f.meal().StarveHoursAmount(), 24);
    EXPECT_EQ(f.messages().message->text, "27 nights \n left.\n[Tobrin's been starving for 24 hours]");
    f.messages().btnClose->Press();
    EXPECT_FALSE(MessageOpen(f));
    // Closing the message leaves time off, so the second day needs its own call to start the
    // clock.
    f.gm->SetOnPlay();
    ASSERT_TRUE(f.RunUntil([&] { return f.clock().GetCurrentHour() == 20; }, 60 * 120));
    EXPECT_EQ(f.meal().StarveHoursAmount(), 36);
    ASSERT_TRUE(f.RunUntil([&] { return MessageOpen(f); }, 60 * 10));
    EXPECT_EQ(f.messages().message->text, MainBoardControl::LostNightMessage);
    EXPECT_EQ(f.clock().hours->text, "21:00");
    // The lost night does not move the counter: it still shows the one day that was survived.
    EXPECT_EQ(f.board->GetCurrentDay(), 1);
}

// Play pressed during the night runs the clock beside the sequence; the result stops it, so
// no day runs under the message before the player chooses.
TEST(MainBoardNight, PlayPressedDuringTheNightStopsAtTheResult) {
    struct Case {
        int wood;
        std::string text;
    };
    // Both ways out of the night are covered: 40 wood lasts until morning, while 1 is burnt at
    // 20:00 and loses at the first check.
    for (auto& c : std::vector<Case>{{40, "27 nights \n left."}, {1, MainBoardControl::LostNightMessage}}) {
        BoardFixture f({}, {{"_startWood", c.wood}, {"_startMeal", 100}});
        f.Load();
        Nightfall(f);
        f.gm->SetOnPlay();
        ASSERT_TRUE(f.RunUntil([&] { return MessageOpen(f); }, 60 * 10)) << c.wood;
        EXPECT_EQ(f.messages().message->text, c.text);
        EXPECT_EQ(f.gm->GetState(), GameState::TimeIsOff) << c.wood;
        std::string shown = f.clock().hours->text;
        // A condition that is never true just lets the scene run on. A clock still going would
        // change its text in that time.
        f.RunUntil([] { return false; }, 60 * 5);
        EXPECT_EQ(f.clock().hours->text, shown) << c.wood;
    }
}

// The message counts the win count less the day just reached: 28 - 1 = 27, 28 - 27 = 1, and 28 -
// 28 = 0 is the victory. With a win count of 3 and day 5 the difference is 3 - 6 = -3, so the test
// for victory has to be "reached or passed" and not "equal".
TEST(MainBoardNight, VictoryWhenTheCounterReachesOrPassesTheWinCount) {
    struct Case {
        int win;
        int day;
        std::string text;
    };
    for (auto& c : std::vector<Case>{
             {28, 0, "27 nights \n left."},
             {28, 26, "1 nights \n left."},
             {28, 27, MainBoardControl::VictoryMessage},
             {3, 5, MainBoardControl::VictoryMessage},  // lowered below a running game
         }) {
        BoardFixture f({}, {{"_winDaysCount", c.win}, {"CurrentDay", c.day}, {"_startMeal", 100}});
        // The resumed day's snapshot holds the wood.
        engine::PlayerPrefs::SetInt("Resource_WOOD_" + std::to_string(c.day), 50);
        // The snapshot keys end in the day number. They are written after the fixture is built and
        // before Load, which reads the resumed day's amounts from them.
        engine::PlayerPrefs::SetInt("Resource_FOOD_" + std::to_string(c.day), 100);
        f.Load();
        NightEnd end = RunNight(f);
        EXPECT_EQ(end.text, c.text) << c.win << " " << c.day;
        EXPECT_EQ(end.day, c.day + 1);
        bool victory = c.text == MainBoardControl::VictoryMessage;
        // A victory offers a new game and no way to go on; an ordinary morning offers the reverse.
        EXPECT_EQ(f.messages().btnNewGame->gameObject->activeInHierarchy(), victory);
        EXPECT_EQ(f.messages().btnClose->gameObject->activeInHierarchy(), !victory);
    }
}

// The new day is saved by the press that confirms it, not by the night's end. The camp is raised
// first so that its snapshot, 2, differs from the starting level. At level 2 the 13 hours burn 26
// units, which the 30 in stock cover.
TEST(MainBoardNight, ConfirmingTheNewDaySnapshotsIt) {
    BoardFixture f({}, {{"_startWood", 30}, {"_startMeal", 100}});
    f.Load();
    f.camp().LevelUp();
    RunNight(f);
    int wood = f.wood().Quantity;
    bool newDay = false;
    f.events->OnNewDay.AddListener([&] { newDay = true; });
    ASSERT_TRUE(f.messages().btnClose->Press());
    EXPECT_TRUE(newDay);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Resource_WOOD_1", -1), wood);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Camp_1", -1), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Resource_FOOD_1", -1), f.meal().Quantity);
    EXPECT_EQ(MainBoardControl::PendingNewDay(), 0);
    // Confirming the day does not start the clock; the player still has to press play.
    EXPECT_EQ(f.gm->GetState(), GameState::TimeIsOff);
}

// A store on disk, so that a second board can start on what the first one left.
struct StoreFile {
    // The file name joins the run's seed and the running test's name, so two tests of one run do
    // not share a store. It needs a running test: current_test_info() is null outside of one.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("fen_board_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
    StoreFile() {
        // A file left by a run that was cut short is removed before it is opened, so that no old
        // values reach the test.
        std::filesystem::remove(path);
        engine::PlayerPrefs::Open(path.string());
        engine::PlayerPrefs::DeleteAll();
    }
    ~StoreFile() {
        // The shared store is pointed back to memory before the file is removed, so that later
        // tests do not go on using a deleted file.
        engine::PlayerPrefs::Open(":memory:");
        std::filesystem::remove(path);
    }
    // Opens the same path once more, standing in for a new start of the program. The first board
    // should be gone by then, which is why the tests keep it in an inner scope.
    void Reopen() { engine::PlayerPrefs::Open(path.string()); }
};

TEST(MainBoardNight, RestartWithTheNewDayMessageOpenResumesThatMorning) {
    StoreFile store;
    // An earlier game left a snapshot under the same day number.
    engine::PlayerPrefs::SetInt("Resource_WOOD_1", 99);
    engine::PlayerPrefs::SetInt("Camp_1", 3);
    engine::PlayerPrefs::SetInt("_startWood", 20);
    engine::PlayerPrefs::SetInt("_startMeal", 40);
    int wood = 0;
    {
        // The third argument keeps the values already in the store; the amounts set above would
        // otherwise not be there to start from.
        BoardFixture f({}, {}, true);
        f.Load();
        f.events->Reset.Invoke();  // a new game starts from the start amounts
        RunNight(f);
        ASSERT_EQ(f.board->GetCurrentDay(), 1);
        // Units may still be moving when the message opens, so the count is read only after they
        // have settled. From 20 wood, 13 burns leave 7.
        f.Settle();
        wood = f.wood().Quantity;
    }
    store.Reopen();
    BoardFixture g({}, {}, true);
    g.Load();
    EXPECT_EQ(g.board->GetCurrentDay(), 1);
    // The old game's 99 wood and camp level 3 share this day's keys. Reading 7 and level 1 here
    // shows that the unconfirmed morning did not come from that old snapshot.
    EXPECT_EQ(g.wood().Quantity, wood);
    EXPECT_EQ(g.camp().GetLevel(), 1);
    ASSERT_TRUE(g.messages().IsOpen());
    EXPECT_EQ(g.messages().message->text, "27 nights \n left.");
    ASSERT_TRUE(g.messages().btnClose->Press());
    EXPECT_EQ(MainBoardControl::PendingNewDay(), 0);
    // The confirmation has now replaced the old 99 under the same key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Resource_WOOD_1"), wood);
}

// The store may count a day whose files could not be written: a start resumes the last day
// that has them all, never a later one. A morning still to confirm has its map (the counter
// moved with it) and resumes as that morning.
TEST(MainBoardNight, AStartNeverResumesPastTheLastSavedDay) {
    struct Case {
        const char* what;
        std::map<std::string, int> stored;
        int day;
        bool morning;
        int saved;  // the last saved day afterwards
    };
    // A counter of 4 with a saved day of 2 falls back to 2. With PendingNewDay also at 4 the
    // counter is believed, but the saved day stays 3 until the morning is confirmed. With no
    // LastSavedDay at all, the counter itself is taken as the saved day.
    const std::vector<Case> cases = {
        {"the counter ahead of the saved day", {{"CurrentDay", 4}, {"LastSavedDay", 2}}, 2, false, 2},
        {"no day saved yet", {{"CurrentDay", 3}, {"LastSavedDay", 0}}, 0, false, 0},
        {"a morning to confirm", {{"CurrentDay", 4}, {"LastSavedDay", 3}, {"PendingNewDay", 4}}, 4, true, 3},
        {"a store kept before the saved day was", {{"CurrentDay", 4}}, 4, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto ints = c.stored;
        // Days 2 and 4 get different amounts, so the wood shows which day's snapshot was really
        // read.
        ints["Resource_WOOD_2"] = 22;
        ints["Resource_WOOD_4"] = 44;
        BoardFixture f({}, ints);
        // Day 2 is resumed from its map file as well as its counts, so a valid map has to be in
        // place before Load.
        FileHandler::WriteFile(FileHandler::GetSavePath("save_2.txt"), *engine::Resources::LoadText("Level_1"));
        f.Load();
        f.Settle();
        EXPECT_EQ(f.board->GetCurrentDay(), c.day);
        EXPECT_EQ(f.messages().IsOpen(), c.morning);
        if (c.day == 2) {
            EXPECT_EQ(f.wood().Quantity, 22);
        }
        if (c.day == 4) {
            EXPECT_EQ(f.wood().Quantity, 44);
        }
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LastSavedDay", -1), c.saved);
    }
}

// A confirmation cut short after its animal file was written: the restart shows the morning
// without those animals, and confirming it spawns one day's animals.
TEST(MainBoardNight, AMorningToConfirmDropsTheAnimalFileLeftByACutConfirmation) {
    // The file holds two animals and a day spawns three, so the counts tell the outcomes apart: 2
    // would mean the old ones stayed, and 5 that the new ones were added to them.
    BoardFixture f({}, {{"CurrentDay", 2}, {"PendingNewDay", 2}, {"_animalsSpawnCount", 3}, {"Resource_WOOD_2", 50}});
    FileHandler::WriteFile(
        FileHandler::GetSavePath("animals_2.txt"),
        R"({"Items":[{"position":{"x":2,"y":2,"z":0},"type":20},{"position":{"x":3,"y":2,"z":0},"type":20}]})");
    f.Load();
    f.Settle();
    auto* spawner = f.scene.FindComponent<AnimalSpawnControl>();
    ASSERT_TRUE(f.messages().IsOpen());
    EXPECT_EQ(spawner->Records().size(), 0u);
    ASSERT_TRUE(f.messages().btnClose->Press());
    EXPECT_EQ(spawner->Records().size(), 3u);
    EXPECT_EQ(FileHandler::ReadListFromSave<SaveUnitData>(FileHandler::GetSavePath("animals_2.txt")).size(), 3u);
    // The day counts as saved only now, once the confirmation has run to its end.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastSavedDay", -1), 2);
}

// No night is run here. The counter had already moved before the restart, so the text is built
// from it as it stands: 28 - 5 = 23 nights, while 3 - 5 = -2 becomes the victory message and not a
// negative count.
TEST(MainBoardNight, OpenMorningMessageAfterARestartNeverCountsBelowOneNight) {
    struct Case {
        int win;
        std::string text;
    };
    for (auto& c : std::vector<Case>{{28, "23 nights \n left."}, {3, MainBoardControl::VictoryMessage}}) {
        BoardFixture f({}, {{"CurrentDay", 5}, {"PendingNewDay", 5}, {"_winDaysCount", c.win}, {"Resource_FOOD_5", 9}});
        f.Load();
        ASSERT_TRUE(f.messages().IsOpen()) << c.win;
        EXPECT_EQ(f.messages().message->text, c.text) << c.win;
    }
}

// The difference from an open morning is PendingNewDay: it is not set here, so the stored day
// counts as confirmed and play resumes at 8:00 with no message.
TEST(MainBoardNight, RestartAfterAConfirmedDayResumesItsSnapshotWithoutAMessage) {
    StoreFile store;
    engine::PlayerPrefs::SetInt("CurrentDay", 2);
    engine::PlayerPrefs::SetInt("Resource_WOOD_2", 7);
    engine::PlayerPrefs::SetInt("Resource_FOOD_2", 3);
    engine::PlayerPrefs::SetInt("Camp_2", 2);
    BoardFixture f({}, {}, true);
    f.Load();
    EXPECT_EQ(f.wood().Quantity, 7);
    EXPECT_EQ(f.meal().Quantity, 3);
    EXPECT_EQ(f.camp().GetLevel(), 2);
    EXPECT_EQ(f.clock().hours->text, "8:00");
    EXPECT_EQ(f.clock().days->text, "2");
    EXPECT_FALSE(f.messages().IsOpen());
}

// Day 3 holds a single unit of wood, so each night from it is lost at 20:00. The reload brings
// that unit back, and a second lost night opens the message again for its other button.
TEST(MainBoardNight, NewGameAndReloadFromTheEndOfGameMessage) {
    BoardFixture f({}, {{"_startWood", 1}, {"CurrentDay", 3}, {"Resource_WOOD_3", 1}, {"Resource_FOOD_3", 9}});
    f.Load();
    RunNight(f);
    ASSERT_EQ(f.messages().message->text, MainBoardControl::LostNightMessage);
    ASSERT_TRUE(f.messages().btnLoad->Press());
    EXPECT_FALSE(f.messages().IsOpen());
    EXPECT_EQ(f.board->GetCurrentDay(), 3);
    EXPECT_EQ(f.meal().Quantity, 9);
    EXPECT_EQ(f.clock().hours->text, "8:00");

    RunNight(f);
    bool newGame = false;
    f.events->OnStartNewGameEvent.AddListener([&] { newGame = true; });
    ASSERT_TRUE(f.messages().btnNewGame->Press());
    EXPECT_TRUE(newGame);
    EXPECT_EQ(f.board->GetCurrentDay(), 0);
    EXPECT_EQ(f.clock().days->text, "0");
    EXPECT_EQ(f.clock().hours->text, "8:00");
    // This 1 comes from _startWood, as a new game takes the start amounts and not the day's
    // snapshot.
    EXPECT_EQ(f.wood().Quantity, 1);
}

TEST(MainBoardNight, HeroOffTheCampLosesAtNightfallBeforeUnloading) {
    BoardFixture f({}, {{"_startWood", 30}, {"_startMeal", 100}});
    f.Load();
    auto& hero = *f.board->tobrin;
    engine::Vector3 away{4.3f, 3.0f, 0};
    // Guards the setup: if the chosen point were on the camp, the test would no longer cover a
    // hero who is away.
    ASSERT_FALSE(f.board->ground->CheckOnBase(away));
    hero.gameObject->SetPosition(away);
    hero.LoadBackpack(5);
    NightEnd end = RunNight(f);
    EXPECT_EQ(end.text, MainBoardControl::LostNightMessage);
    EXPECT_EQ(end.clock, "20:00");
    // Wood and food would have lasted, so the loss comes from the hero's place alone. Had he
    // unloaded first, the pack would be empty and the stock heading for 34 instead of 29, the 30
    // less the 20:00 burn.
    EXPECT_EQ(hero.GetBackpack(), 5);
    EXPECT_EQ(end.wood, 29);
}

TEST(MainBoardNight, UnloadingCountsItsFirstUnitAtTheCheck) {
    BoardFixture f({}, {{"_startWood", 1}, {"_startMeal", 100}});
    f.Load();
    auto& hero = *f.board->tobrin;
    ASSERT_TRUE(f.board->ground->CheckOnBase(hero.gameObject->GetPosition()));
    hero.LoadBackpack(20);
    // Nightfall is used alone because the test looks at the middle of the night, which RunNight
    // would run past.
    Nightfall(f);  // the 20:00 burn leaves no wood
    ASSERT_EQ(f.wood().Quantity, 0);
    f.scene.StepFrames(7);  // the 20:00 check
    EXPECT_FALSE(MessageOpen(f));
    EXPECT_EQ(hero.GetBackpack(), 0);
    // The pack empties at once while the stock gains one unit per frame, so only "more than none"
    // is fixed here. That first unit is enough to pass the check.
    EXPECT_GT(f.wood().Quantity, 0);
}

TEST(MainBoardNight, NewDayGrantsASkillPointBeforeTheSnapshot) {
    BoardFixture f({}, {{"_startWood", 30}, {"_startMeal", 100}});
    f.Load();
    RunNight(f);
    auto& hero = *f.board->tobrin;
    EXPECT_EQ(hero.GetFreeSkillPoints(), 0);
    ASSERT_TRUE(f.messages().btnClose->Press());
    EXPECT_EQ(hero.GetFreeSkillPoints(), 1);
    // Resuming the day restores the point with the rest.
    hero.PowerUp();
    EXPECT_EQ(hero.GetFreeSkillPoints(), 0);
    // The point was spent after the save, so it can come back only from the snapshot. Had the day
    // been saved before the point was granted, the reload would give 0.
    f.board->LoadPreviousDay();
    EXPECT_EQ(hero.GetFreeSkillPoints(), 1);
}

// A creature of a given kind for the battle's end.
class Beast : public Unit {
public:
    // The kind is handed over by AddComponent. The overrides all return 1, so that the kind is the
    // only thing that differs between the two battles.
    explicit Beast(UnitType t) { type = t; }
    int GetPower() override { return 1; }
    int GetMaxHP() override { return 1; }
    float GetSpeed() override { return 1; }
    int GetDamage() override { return 1; }
};

TEST(MainBoardNight, WonBattleFeedsTheHeroAndBiggerGameGivesAPoint) {
    struct Case {
        UnitType kind;
        int food;
        int points;
    };
    for (auto [kind, food, points] : {Case{UnitType::RABBIT, 7, 1}, Case{UnitType::MOUSE, 5, 0}}) {
        BoardFixture f;
        f.Load();
        // The clock is started first, so that finding it off afterwards shows that the battle
        // stopped it.
        f.gm->SetOnPlay();
        auto* beastObject = f.scene.CreateObject("Beast");
        auto* beast = beastObject->AddComponent<Beast>(kind);
        // The Ref turns false once its object is destroyed, whereas the plain pointer would dangle
        // and could not be tested.
        engine::Ref<engine::GameObject> alive = beastObject;
        f.board->StartBattle(f.board->tobrin.get(), beast);
        EXPECT_EQ(f.gm->GetState(), GameState::TimeIsOff);
        f.board->EndBattle(true);
        // The food arrives one unit per frame. The board starts with none, so the settled count is
        // exactly what the animal gave.
        f.Settle();
        EXPECT_EQ(f.meal().Quantity, food) << static_cast<int>(kind);
        EXPECT_EQ(f.board->tobrin->GetFreeSkillPoints(), points) << static_cast<int>(kind);
        EXPECT_FALSE(alive) << "the beaten animal is gone";
        EXPECT_FALSE(f.messages().IsOpen());
        EXPECT_EQ(f.gm->GetState(), GameState::TimeIsOff);
    }
}

TEST(MainBoardNight, LostBattleEndsTheGame) {
    BoardFixture f;
    f.Load();
    f.gm->SetOnPlay();
    bool ended = false;
    f.events->EndGameEvent.AddListener([&] { ended = true; });
    // The loss needs no battle in progress and no frames: the event, the stopped clock and the
    // message all follow within the call.
    f.board->EndBattle(false);
    EXPECT_TRUE(ended);
    EXPECT_EQ(f.gm->GetState(), GameState::TimeIsOff);
    EXPECT_TRUE(f.messages().IsOpen());
    EXPECT_EQ(f.messages().message->text, MainBoardControl::LostBattleMessage);
}

}  // namespace

// The day's snapshot carries the starvation and eating counters: a restart or a reload of the
// day starts from the morning's counters, not from the hours played since.
TEST(MainBoardNight, RestartAndReloadRestoreTheMorningsHungerCounters) {
    struct Case {
        const char* what;
        int startMeal;  // 0: starving all along; with food the eating counter moves instead
    };
    // Either counter could be lost without the other, so both are made to move. With the extra
    // hour, 14 hours pass before the morning: starving, the hours stand at 14; eating, the counter
    // starts at 1, returns to 1 at the sixth and twelfth hour and stands at 3.
    for (auto c : {Case{"starving", 0}, Case{"eating", 100}}) {
        SCOPED_TRACE(c.what);
        StoreFile store;
        engine::PlayerPrefs::SetInt("_startWood", 100);
        engine::PlayerPrefs::SetInt("_startMeal", c.startMeal);
        int starve = 0, eat = 0;
        {
            BoardFixture f({}, {}, true);
            f.Load();
            f.events->Reset.Invoke();
            f.events->OnHouerUpdate.Invoke();  // a first hour before the night
            RunNight(f);
            ASSERT_TRUE(f.messages().btnClose->Press());
            starve = f.meal().StarveHoursAmount();
            eat = f.meal().EatTimeCounter();
            for (int i = 0; i < 3; ++i) f.events->OnHouerUpdate.Invoke();  // played on, then killed
            // Guards the comparison below: if the hours played on had changed neither counter, a
            // restart that restored nothing would pass too.
            ASSERT_TRUE(f.meal().StarveHoursAmount() != starve || f.meal().EatTimeCounter() != eat);
        }
        store.Reopen();
        BoardFixture g({}, {}, true);
        g.Load();
        EXPECT_EQ(g.board->GetCurrentDay(), 1);
        EXPECT_EQ(g.meal().StarveHoursAmount(), starve);
        EXPECT_EQ(g.meal().EatTimeCounter(), eat);

        // The counters are moved away again, so that the reload within the same run is tested
        // apart from the restart.
        for (int i = 0; i < 2; ++i) g.events->OnHouerUpdate.Invoke();
        g.board->LoadPreviousDay();  // the reload of the end-of-game message
        EXPECT_EQ(g.meal().StarveHoursAmount(), starve);
        EXPECT_EQ(g.meal().EatTimeCounter(), eat);
    }
    // A snapshot written before the counters were part of it keeps the live ones.
    BoardFixture old({}, {{"CurrentDay", 4}, {"Resource_FOOD_4", 2}, {"StarveHoursAmount", 5}, {"EatTimeCounter", 3}});
    old.Load();
    EXPECT_EQ(old.meal().StarveHoursAmount(), 5);
    EXPECT_EQ(old.meal().EatTimeCounter(), 3);
}

// A stored day counter out of range: a negative one is refused (day 0), one at the integer
// limit does not overflow into a negative day on the next morning.
TEST(MainBoardNight, DayCounterOutOfRangeNeitherGoesNegativeNorOverflows) {
    BoardFixture f({}, {{"CurrentDay", -4}, {"_startWood", 100}, {"_startMeal", 100}});
    f.Load();
    EXPECT_EQ(f.board->GetCurrentDay(), 0);
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "CurrentDay"));

    // The snapshot key carries the largest day number written out, 2147483647, and its wood lasts
    // the night. One more day would overflow, so the counter stays where it is, and being past the
    // win count it gives the victory.
    BoardFixture g({}, {{"CurrentDay", INT32_MAX}, {"Resource_WOOD_2147483647", 100}, {"_startMeal", 100}});
    g.Load();
    EXPECT_EQ(g.board->GetCurrentDay(), INT32_MAX);
    NightEnd end = RunNight(g);
    EXPECT_EQ(end.day, INT32_MAX);
    EXPECT_EQ(end.text, MainBoardControl::VictoryMessage);
}
