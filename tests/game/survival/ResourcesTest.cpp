/*
 * Checks the wood, food and camp of the board through their calls, the hour event and the values
 * in the store. Amounts move one unit per frame, the first at once, so a test either reads a count
 * in the middle of the move or calls Settle before comparing. Hours are raised by invoking the
 * event directly, without the clock, and each one makes the camp burn and the hero hungrier. Tests
 * of hunger therefore stock enough wood.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/BoardFixture.h"

namespace {

// The captions frame by frame, the first read right after the call.
std::vector<std::string> Frames(BoardFixture& f, GameResource& r, int frames) {
    // Reading before any step catches the unit that moves inside the call itself, so the result
    // has one entry more than the frames asked for.
    std::vector<std::string> out{r.value->text};
    for (int i = 0; i < frames; ++i) {
        f.scene.Step(1.0f / 60.0f);
        out.push_back(r.value->text);
    }
    return out;
}

// The repeated last captions show that the movement stops. Spending 5 of 3 gives 2 at once, then
// 1, then stays at 0; spending 0.5 takes one whole unit; an amount of 0 moves nothing, not even
// the first unit.
TEST(GameResource, AddAndSpendMoveOneUnitPerFrameFirstAtOnce) {
    struct Case {
        const char* name;
        int start;
        bool add;
        float amount;
        std::vector<std::string> captions;
    };
    for (auto& c : std::vector<Case>{
             {"add 3", 0, true, 3, {"1", "2", "3", "3"}},
             {"add 0", 4, true, 0, {"4", "4"}},
             {"spend 5 of 3", 3, false, 5, {"2", "1", "0", "0", "0", "0"}},
             {"spend half", 3, false, 0.5f, {"2", "2"}},
             {"spend nothing", 3, false, 0, {"3", "3"}},
         }) {
        BoardFixture f({}, {{"_startWood", c.start}});
        f.Load();
        auto& wood = f.wood();
        if (c.add)
            wood.Add(static_cast<int>(c.amount));
        else
            wood.Spend(c.amount);
        // One frame fewer than there are captions, because the first caption is read without a
        // step.
        EXPECT_EQ(Frames(f, wood, static_cast<int>(c.captions.size()) - 1), c.captions) << c.name;
    }
}

TEST(WoodControl, SpendWithCheckPaysOnlyWhatTheStockCovers) {
    BoardFixture f({}, {{"_startWood", 10}});
    f.Load();
    EXPECT_TRUE(f.wood().SpendWoodWithCheck(10));
    EXPECT_EQ(f.wood().Quantity, 9);
    // The call itself has taken one unit of the ten, so nine frames bring the rest to 0.
    f.scene.StepFrames(9);
    EXPECT_EQ(f.wood().Quantity, 0);

    BoardFixture g({}, {{"_startWood", 9}});
    g.Load();
    // Nine does not cover ten, so the call refuses as a whole: nothing is taken, not even after
    // the frames have run.
    EXPECT_FALSE(g.wood().SpendWoodWithCheck(10));
    g.Settle();
    EXPECT_EQ(g.wood().Quantity, 9);
}

TEST(GameResource, StartAmountsResetsAndDaySnapshots) {
    BoardFixture f({}, {{"_startWood", 20}, {"_startMeal", 4}, {"GameResource_WOOD", 7}});
    f.Load();
    // The count stored at the last reset wins over the start amount.
    EXPECT_EQ(f.wood().Quantity, 7);
    EXPECT_EQ(f.meal().Quantity, 4);
    EXPECT_EQ(f.wood().value->text, "7");

    f.wood().SaveState(3);
    f.meal().SaveState(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Resource_WOOD_3", -1), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Resource_FOOD_3", -1), 4);

    // A new game goes back to the start amounts and stores them too, so the 7 kept from before no
    // longer wins at the next load.
    f.events->OnStartNewGameEvent.Invoke();
    EXPECT_EQ(f.wood().Quantity, 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameResource_WOOD"), 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameResource_FOOD"), 4);

    f.wood().LoadState(3);
    EXPECT_EQ(f.wood().Quantity, 7);
    // A missing snapshot empties the stock instead of leaving the 7 loaded just before. The camp
    // level behaves differently and stays as it is.
    f.wood().LoadState(9);  // no snapshot of that day
    EXPECT_EQ(f.wood().Quantity, 0);
    EXPECT_EQ(f.wood().value->text, "0");
}

// A snapshot taken while units are still moving holds the count they settle at.
TEST(GameResource, SnapshotMidWayHoldsTheSettledCount) {
    BoardFixture f({}, {{"_startWood", 10}, {"_startMeal", 3}});
    f.Load();
    f.wood().Spend(4);
    f.wood().Add(2);
    f.meal().Spend(5);  // more than there is: settles at 0
    // At this point only the first units have moved. The snapshot has to work out the end: 10 - 4
    // + 2 = 8 for the wood, and 3 - 5 held at 0 for the food.
    f.wood().SaveState(7);
    f.meal().SaveState(7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Resource_WOOD_7"), 8);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Resource_FOOD_7"), 0);
    f.Settle();
    EXPECT_EQ(f.wood().Quantity, 8);
    f.wood().SaveState(8);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Resource_WOOD_8"), 8);
}

// A count cannot be negative: a stored one is shown as 0, with a warning; one near the int limit,
// where the next gain would overflow, is held to the largest count.
TEST(GameResource, NegativeStoredCountsReadAsNothing) {
    BoardFixture f({}, {{"GameResource_WOOD", -5},
                        {"GameResource_FOOD", INT32_MIN},
                        {"Resource_WOOD_2", -1},
                        {"Resource_FOOD_2", -30},
                        {"Resource_WOOD_3", INT32_MAX}});
    f.Load();
    EXPECT_EQ(f.wood().Quantity, 0);
    EXPECT_EQ(f.meal().Quantity, 0);
    EXPECT_EQ(f.wood().value->text, "0");
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "GameResource_WOOD"));
    f.wood().LoadState(2);
    f.meal().LoadState(2);
    EXPECT_EQ(f.wood().Quantity, 0);
    EXPECT_EQ(f.meal().value->text, "0");
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "Resource_FOOD_2"));
    f.wood().LoadState(3);
    // The limit applies to a count that is read from the store. A later gain may pass it, as the 5
    // added next do, and there is ample room left before the int limit.
    EXPECT_EQ(f.wood().Quantity, 100'000'000);
    f.wood().Add(5);
    f.Settle();
    EXPECT_EQ(f.wood().Quantity, 100'000'005);
}

TEST(MealControl, EatsEverySixthHourWithFood) {
    BoardFixture f({}, {{"_startMeal", 12}, {"_startWood", 100}});
    f.Load();
    // The counter starts at 1, so five hours bring it to 6 with nothing eaten. The sixth hour is
    // the meal: it takes 5 of the 12 food and puts the counter back to 1.
    for (int i = 0; i < 5; ++i) f.events->OnHouerUpdate.Invoke();
    EXPECT_EQ(f.meal().EatTimeCounter(), 6);
    EXPECT_EQ(f.meal().Quantity, 12);
    EXPECT_TRUE(engine::Debug::Contains("Tobrin wait for ate 6"));
    f.events->OnHouerUpdate.Invoke();
    f.Settle();
    EXPECT_EQ(f.meal().Quantity, 7);
    EXPECT_EQ(f.meal().EatTimeCounter(), 1);
    EXPECT_EQ(f.meal().StarveHoursAmount(), 0);
    EXPECT_TRUE(engine::Debug::Contains("Tobrin ate!"));
}

// An interval of 0 must switch meals off, not make every hour a meal. The counter simply runs on,
// from 1 to 11 in ten hours.
TEST(MealControl, NoMealIntervalMeansNeverEating) {
    BoardFixture f({}, {{"_startMeal", 12}, {"_eatTimeAnHour", 0}, {"_startWood", 100}});
    f.Load();
    for (int i = 0; i < 10; ++i) f.events->OnHouerUpdate.Invoke();
    f.Settle();
    EXPECT_EQ(f.meal().Quantity, 12);
    EXPECT_EQ(f.meal().EatTimeCounter(), 11);
}

TEST(MealControl, StarvationCountsHoursWithoutFoodUntilAMealOrReset) {
    BoardFixture f({}, {{"_startWood", 100}});
    f.Load();
    for (int i = 0; i < 24; ++i) f.events->OnHouerUpdate.Invoke();
    EXPECT_EQ(f.meal().StarveHoursAmount(), 24);
    EXPECT_EQ(f.meal().EatTimeCounter(), 1);
    EXPECT_TRUE(engine::Debug::Contains("Tobrin's been starving for 24 hours."));
    for (int i = 0; i < 12; ++i) f.events->OnHouerUpdate.Invoke();
    EXPECT_FALSE(f.meal().CheckStarvation());  // 36 is survived
    // The 37th hour is the first over the limit.
    f.events->OnHouerUpdate.Invoke();
    EXPECT_TRUE(f.meal().CheckStarvation());
    f.events->OnStartNewGameEvent.Invoke();
    EXPECT_EQ(f.meal().StarveHoursAmount(), 0);
    EXPECT_FALSE(f.meal().CheckStarvation());
}

TEST(MealControl, StarvationTipOfTheNewDayMessage) {
    struct Case {
        int starve;
        int food;
        std::string tip;
    };
    // At 35 hours the warning comes with or without food in stock. At 24 the hours are told only
    // when there is none, as a hero with food is about to eat. An empty tip adds nothing to the
    // message.
    for (auto& c : std::vector<Case>{
             {35, 10, "\n[Tobrin is starving to death.]"},
             {35, 0, "\n[Tobrin is starving to death.]"},
             {24, 0, "\n[Tobrin's been starving for 24 hours]"},
             {24, 5, ""},
             {0, 0, ""},
         }) {
        BoardFixture f({}, {{"StarveHoursAmount", c.starve}, {"_startMeal", c.food}});
        f.Load();
        EXPECT_EQ(f.meal().TobrinIsStarving(), c.tip) << c.starve << " " << c.food;
    }
}

// The rate loses its fraction before it is multiplied: level 2 at 1.9 burns 2 * 1 = 2 and not 3,
// and any level at 0.5 burns nothing. The stored levels INT32_MAX and -4 are held to 100 and 1.
TEST(CampControl, BurnIsLevelTimesTheWholeTuningRate) {
    struct Case {
        int level;
        float rate;
        int topLevel;
        int burn;
    };
    // A stored level is held to 1 to 100, whatever the top level is now: a camp saved at level 3
    // keeps burning 3 when the top level is lowered to 2, or to 0 (no raise at all).
    for (auto [level, rate, topLevel, burn] :
         {Case{1, 1, 3, 1}, Case{3, 1, 3, 3}, Case{2, 1.9f, 3, 2}, Case{3, 0.5f, 3, 0}, Case{INT32_MAX, 1, 3, 100},
          Case{-4, 1, 3, 1}, Case{3, 1, 2, 3}, Case{2, 1, 0, 2}}) {
        SCOPED_TRACE(std::to_string(level) + " " + std::to_string(rate) + " top " + std::to_string(topLevel));
        BoardFixture f({{"_woodPerHour", rate}},
                       {{"FireLevel", level}, {"_startWood", 500}, {"_campMaxLevel", topLevel}});
        f.Load();
        EXPECT_EQ(f.camp().GetWoodPerHour(), burn);
        f.events->OnHouerUpdate.Invoke();
        f.Settle();
        // The stock of 500 is larger than the greatest burn, 100, so the wood that is missing is
        // the whole burn.
        EXPECT_EQ(f.wood().Quantity, 500 - burn);
    }
}

TEST(CampControl, FireTileFollowsTheWoodAtTheHourlyCheck) {
    struct Case {
        int level;
        int wood;
        bool litAfterHour;
    };
    // With 2 wood and a burn of 2 the check sees the first unit gone only.
    for (auto [level, wood, lit] : {Case{1, 1, false}, Case{2, 2, true}, Case{1, 5, true}}) {
        BoardFixture f({}, {{"FireLevel", level}, {"_startWood", wood}});
        f.Load();
        f.events->OnHouerUpdate.Invoke();
        // Read before Settle on purpose: the tile is decided within the hour event. One unit at
        // level 1 is already 0 there and the fire is out, while two units at level 2 still show 1
        // and it stays lit, although the stock then settles at 0.
        EXPECT_EQ(f.camp().IsFireLit(), lit) << level << " " << wood;
        f.Settle();
        EXPECT_EQ(f.wood().Quantity, std::max(0, wood - level));
    }
}

TEST(CampControl, LevelIsStoredRaisedResetAndSnapshotted) {
    BoardFixture f;
    f.Load();
    EXPECT_EQ(f.camp().GetLevel(), 1);
    f.camp().LevelUp();
    EXPECT_EQ(f.camp().GetLevel(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FireLevel"), 2);
    f.camp().SaveState(4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Camp_4"), 2);
    f.events->OnStartNewGameEvent.Invoke();
    EXPECT_EQ(f.camp().GetLevel(), 1);
    f.camp().LoadState(5);  // absent: the level stays
    EXPECT_EQ(f.camp().GetLevel(), 1);
    f.camp().LoadState(4);
    EXPECT_EQ(f.camp().GetLevel(), 2);
    // A snapshot's level passes through the same limit as a stored one, and the limited value,
    // 100, is what goes back into FireLevel.
    engine::PlayerPrefs::SetInt("Camp_6", INT32_MAX);
    f.camp().LoadState(6);
    EXPECT_EQ(f.camp().GetLevel(), 100);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FireLevel"), 100);
}

}  // namespace
