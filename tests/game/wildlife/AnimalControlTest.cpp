/*
 * Checks how a single animal behaves on the running board: its hourly moves, its contacts with
 * other animals and with the hero, and its stats. Tests start the game, then raise the hour event,
 * call MoveToPosition or set positions by hand, and let time pass with Step or Run. An animal has
 * both a visible position and a stored one, and the stored one changes only when a move completes.
 * Several tests rely on that gap.
 */
#include "WildlifeFixture.h"
#include "engine/pathfinding/PathFinder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/tuning/RemoteConfigManager.h"

namespace {

TEST_F(WildlifeTest, DividerOneMovesEveryHourDividerTwoEverySecondFromTheFirst) {
    Start();
    AnimalControl* every = nullptr;
    AnimalControl* second = nullptr;
    for (auto* a : Live()) {
        if (a->GetMoveDivider() == 1 && !every) every = a;
        if (a->GetMoveDivider() == 2 && !second) second = a;
    }
    // The pair comes from the random draw at start-up, so another seed could leave one divider
    // out. Stopping here avoids using a null pointer below.
    ASSERT_TRUE(every && second) << "seed 7 draws both dividers";
    std::vector<bool> movedEvery, movedSecond;
    for (int hour = 1; hour <= 5; ++hour) {
        events().OnHouerUpdate.Invoke();
        // An active tween right after the event means that the animal set off in this hour.
        movedEvery.push_back(engine::Tweens::ActiveCount(every->gameObject) > 0);
        movedSecond.push_back(engine::Tweens::ActiveCount(second->gameObject) > 0);
        Run(2.1);  // the two-second move ends before the next hour
        // A completed move is the new stored position, a step next to the old one.
        EXPECT_EQ(every->position, every->gameObject->GetPosition());
    }
    EXPECT_EQ(movedEvery, (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(movedSecond, (std::vector<bool>{true, false, true, false, true}));
    // The count goes up with each hour and not with each move: the second animal moved in hours 1,
    // 3 and 5 yet also counts 5.
    EXPECT_EQ(every->GetMoveCount(), 5);
    EXPECT_EQ(second->GetMoveCount(), 5);
}

TEST_F(WildlifeTest, AMoveRunsTwoSecondsInScaledTimeWhilstTheGameIsPaused) {
    Start();
    AnimalControl* a = Live().at(0);
    const engine::Vector3 from = a->gameObject->GetPosition();
    const engine::Vector3 to = from + engine::Vector3{0.866f, 0, 0};
    // The pause changes the game state and leaves the time scale alone, so the move is expected to
    // run on.
    gm().SetOnPause();
    a->MoveToPosition(to);
    Run(1);
    // Linear: half way after one of its two seconds.
    EXPECT_NEAR(a->gameObject->GetPosition().x, from.x + 0.433f, 0.02f);
    // Half way through, the stored position is still the starting point.
    EXPECT_EQ(a->position, from);
    // Brings the total to 2.05 s, just past the end of the two-second move.
    Run(1.05);
    EXPECT_EQ(a->gameObject->GetPosition(), to);
    EXPECT_EQ(a->position, to);
    // Time scale 0 (the application in the background) stands it still.
    a->MoveToPosition(from);
    driver->scene().time.timeScale = 0;
    Run(3);
    EXPECT_EQ(a->gameObject->GetPosition(), to);
}

TEST_F(WildlifeTest, WithNoFreeSpotLeftAnAnimalCountsTheHourAndRemovesItself) {
    Start();
    ClearAnimals();
    AnimalControl* wolf = Place(UnitType::WOLF, {0.866f, -1.5f, 0});
    // A ground with no walkable cell left: the ground answers the zero point.
    board().ground->_ground->ClearAllTiles();
    engine::PathFinder::Active()->Scan();
    // The zero point stands for "no free spot". This precondition makes sure that the hour below
    // really takes that branch.
    ASSERT_EQ(board().ground->GetFreePositionForMove(wolf->position), (engine::Vector3{}));
    events().OnHouerUpdate.Invoke();
    EXPECT_EQ(wolf->GetMoveCount(), 1);
    // Removal is only queued during the event, so the wolf can still be read here. After the short
    // run the Ref turns empty.
    EXPECT_TRUE(wolf->gameObject->IsDestroyQueued());
    engine::Ref<AnimalControl> ref = wolf;
    Run(0.1);
    EXPECT_FALSE(ref);
    // Gone from the hour: the next one raises without it.
    EXPECT_EQ(events().OnHouerUpdate.CountOf(wolf, &AnimalControl::Move), 0u);
    events().OnHouerUpdate.Invoke();
}

TEST_F(WildlifeTest, TheLargerEatsTheSmallerWhicheverWasThereFirst) {
    struct Case {
        UnitType first, second;
        bool firstSurvives, secondSurvives;
    } cases[] = {
        {UnitType::FOX, UnitType::RABBIT, true, false},   {UnitType::RABBIT, UnitType::FOX, false, true},
        {UnitType::BEAR, UnitType::WOLF, true, false},    {UnitType::WOLF, UnitType::WOLF, true, true},
        {UnitType::MOUSE, UnitType::RABBIT, false, true},
    };
    // Each pair is tried with the second animal walking into the first, and the fox and rabbit in
    // both orders, so the result must depend on size and not on who moved. Two wolves are equal
    // and both survive.
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(UnitTypeName(c.first) + " then " + UnitTypeName(c.second));
        // Removes the survivor of the previous pair, which would otherwise still be standing at
        // the meeting point.
        ClearAnimals();
        const int food = board().meal->Quantity;
        engine::Ref<AnimalControl> a = Place(c.first, {3.464f, -3, 0});
        // The two start about 2.5 apart, and one step passes before the move, so the contact
        // begins with the SetPosition below and not with the placing.
        engine::Ref<AnimalControl> b = Place(c.second, {6, -3, 0});
        Step();
        b->gameObject->SetPosition({3.5f, -3, 0});  // walks into the other
        Step();
        // Gives the eaten animal time to be destroyed, since the Refs turn false only then.
        Run(0.05);
        EXPECT_EQ(static_cast<bool>(a), c.firstSurvives);
        EXPECT_EQ(static_cast<bool>(b), c.secondSurvives);
        EXPECT_EQ(board().meal->Quantity, food);  // the food chain feeds nobody
        EXPECT_FALSE(battle().IsRunning());
    }
}

TEST_F(WildlifeTest, AnAnimalThatTouchesTheHeroStartsOneBattleAndStaysOutOfContacts) {
    Start();
    ClearAnimals();
    const engine::Vector3 heroAt = hero().gameObject->GetPosition();
    // Placed 2 units away first, so that the touch happens on a later step as a fresh contact.
    AnimalControl* bear = Place(UnitType::BEAR, heroAt + engine::Vector3{2, 0, 0});
    Step();
    bear->gameObject->SetPosition(heroAt);
    Step();
    ASSERT_TRUE(battle().IsRunning());
    EXPECT_EQ(gm().GetState(), GameState::TimeIsOff);
    EXPECT_EQ(battle().Tobrin()->type, UnitType::TOBRIN);
    EXPECT_EQ(battle().Enemy()->type, UnitType::BEAR);
    // The switched-off collider is what keeps the bear out of further contacts during the battle.
    EXPECT_FALSE(bear->GetCollider()->enabled());

    // A wolf that reaches the hero mid-battle does not take the bear's place, and can still
    // eat what it meets.
    AnimalControl* wolf = Place(UnitType::WOLF, heroAt + engine::Vector3{2, 0, 0});
    engine::Ref<AnimalControl> rabbit = Place(UnitType::RABBIT, heroAt + engine::Vector3{-2, 0, 0});
    Step();
    wolf->gameObject->SetPosition(heroAt);
    // Only 0.1 from the wolf, so the two touch each other as well as the hero. The rabbit is eaten
    // whilst the battle stays with the bear.
    rabbit->gameObject->SetPosition(heroAt + engine::Vector3{0.1f, 0, 0});
    Step();
    Run(0.05);
    EXPECT_EQ(battle().Enemy()->type, UnitType::BEAR);
    EXPECT_TRUE(wolf->GetCollider()->enabled());
    EXPECT_FALSE(rabbit);

    // The bear leaves and comes back: its collider stays off, so nothing happens.
    bear->gameObject->SetPosition(heroAt + engine::Vector3{3, 0, 0});
    Step();
    bear->gameObject->SetPosition(heroAt);
    Step();
    EXPECT_EQ(battle().Enemy()->type, UnitType::BEAR);
}

TEST_F(WildlifeTest, StatsComeFromTheTuningValuesAtEachQuery) {
    Start();
    struct Case {
        UnitType kind;
        int hp, power;
        float speed;
    } cases[] = {{UnitType::MOUSE, 50, 10, 10}, {UnitType::RABBIT, 90, 15, 15}, {UnitType::FOX, 100, 20, 20},
                 {UnitType::WOLF, 150, 25, 25}, {UnitType::BEAR, 300, 40, 40},  {UnitType::PET, 100, 100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(UnitTypeName(c.kind));
        // A pet is placed as a mouse and then given its type. The stats must therefore follow the
        // type held at the time of the call, not the kind the animal was created as.
        AnimalControl* a = Place(c.kind == UnitType::PET ? UnitType::MOUSE : c.kind, {5, 5, 0});
        a->type = c.kind;
        EXPECT_EQ(a->GetMaxHP(), c.hp);
        EXPECT_EQ(a->GetPower(), c.power);
        EXPECT_EQ(a->GetSpeed(), c.speed);
        EXPECT_EQ(a->GetDamage(), a->GetPower());
    }
    AnimalControl* wolf = Place(UnitType::WOLF, {5, 5, 0});
    // The wolf already exists when the setting changes. Its power reads 31 once the local settings
    // are read again, so values must not be copied into the animal at spawn.
    engine::PlayerPrefs::SetInt("_wolfPower", 31);
    RemoteConfigManager::ReadLocalRemoteSettings();
    EXPECT_EQ(wolf->GetPower(), 31);
    EXPECT_EQ(wolf->GetDamage(), 31);
}

}  // namespace
