/*
 * Plays hero-against-animal battles in a headless scene by pressing the panel's buttons and
 * stepping frames, then checks what a player would see: captions, button states, sprites, hit
 * points, stores and clock. A test calls Start to build the game, Fight to put a creature with
 * chosen numbers before the hero, and then drives turns with Attack or a button press followed by
 * Play or PlayUntilChoice. Nothing moves between those calls, so the frames stepped are the
 * battle's only passage of time. Random results are pinned by seeds, by preferences that push the
 * miss chance to an extreme, or by reading the painted bar before choosing where to stop.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "WildlifeFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/survival/MessageControl.h"
#include "game/ui/DialogControl.h"
#include "game/wildlife/BattleUnitView.h"
#include "game/world/NightControl.h"

namespace {

// Fixture that turns a battle into a list of captions. Fight and the two Play helpers call Record
// after they advance the battle, so a test can compare the whole sequence at the end instead of
// timing each caption.
class BattleTest : public WildlifeTest {
protected:
    // A battle against a stand-in; the day's animals are cleared so none walks in.
    StandIn* Fight(UnitType type, int power, int hp, float speed) {
        ClearAnimals();
        StandIn* enemy = MakeStandIn(type, power, hp, speed);
        board().StartBattle(&hero(), enemy);
        // Stores the opening caption before a frame runs, so the list starts with the battle's
        // first prompt.
        Record();
        return enemy;
    }
    std::string Caption() { return battle()._actionCaption->text; }
    void Record() {
        // Only a change is stored: a caption held for sixty frames gives one entry, and two equal
        // captions in a row also count as one. A caption set and replaced within a single frame is
        // not seen.
        if (captions.empty() || captions.back() != Caption()) captions.push_back(Caption());
    }
    // Runs frame by frame, keeping every new caption.
    void Play(double seconds) {
        // Counts sixty frames to the second, so Play(0.25) steps 15 frames; a fractional product
        // rounds up to one more frame.
        for (int i = 0; i < seconds * 60; ++i) {
            driver->scene().StepFrames(1);
            Record();
        }
    }
    // Plays until the hero may choose again (false when that never comes within the limit).
    bool PlayUntilChoice(double limit = 8) {
        for (int i = 0; i < limit * 60; ++i) {
            driver->scene().StepFrames(1);
            Record();
            // Heal is tested rather than Attack because Attack stays live while the pointer runs,
            // which would look like a free choice. The caption must match as well, so a button
            // enabled early does not end the wait.
            if (battle()._btnHeal->interactable && Caption() == BattleBoard::kChoose) return true;
        }
        return false;
    }
    // Lists the red segments in ascending order by probing the lower edge of each one: 30 falls in
    // segment 3. It reads colours only, so it also reports segments of a bar that is hidden.
    std::vector<int> Red() {
        std::vector<int> red;
        for (int i = 0; i < 10; ++i)
            if (battle().CheckAttackPointerPosition(i * 10.0f)) red.push_back(i);
        return red;
    }
    // The first press, the bar, then a stop on a red segment (hit) or a white one (miss).
    void Attack(bool hit) {
        // A failed ASSERT leaves only this helper; the calling test records the failure and
        // carries on.
        ASSERT_TRUE(battle()._btnAttack->Press());
        Play(1.1);
        ASSERT_TRUE(battle().IsPointerRunning());
        auto red = Red();
        ASSERT_FALSE(red.empty());
        int at = red[0];
        // Keeps the last white segment found, so a miss needs at least one segment that is not
        // red.
        if (!hit)
            for (int i = 0; i < 10; ++i)
                if (std::find(red.begin(), red.end(), i) == red.end()) at = i;
        // Aims at the middle of the segment, for example 35 for segment 3, well away from the
        // borders with its neighbours.
        ASSERT_EQ(battle().StopPointerAt(at * 10.0f + 5), "");
    }
    bool Interactable(const engine::Ref<engine::ui::Button>& b) { return b->interactable; }
    // Fixed order for the expected lists: Attack, Heal, Defence, Run.
    std::vector<bool> Buttons() {
        return {Interactable(battle()._btnAttack), Interactable(battle()._btnHeal), Interactable(battle()._btnDefence),
                Interactable(battle()._btnRun)};
    }

    // New for each test but not cleared by Start or Fight, so a test that loops over cases gathers
    // the captions of them all.
    std::vector<std::string> captions;
};

TEST_F(BattleTest, TheBarsPointsDecideHowManySegmentsTurnRed) {
    // In these rows points equal hero dex minus enemy dex plus 20, and picks are points divided by
    // 10, never below 1: 60 - 20 + 20 = 60 gives 6 picks, while 10 - 40 + 20 = -10 still gives 1.
    struct Case {
        int heroDex;
        float enemyDex;
        int points, picks;
    } cases[] = {{10, 15, 15, 1}, {10, 40, -10, 1}, {60, 20, 60, 6}, {30, 10, 40, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        Start({"SpeedTobrin0=int:" + std::to_string(c.heroDex)});
        EXPECT_EQ(BattleBoard::PickCount(c.points), c.picks);
        Fight(UnitType::WOLF, 25, 150, c.enemyDex);
        // Emptied just before the press, so the line looked for below can only come from this
        // attack.
        engine::Debug::ClearEntries();
        ASSERT_TRUE(battle()._btnAttack->Press());
        Play(1.1);
        const auto red = Red();
        EXPECT_GE(red.size(), 1u);
        // An upper limit, not an equality, because two picks may land on the same segment.
        EXPECT_LE(red.size(), static_cast<std::size_t>(c.picks));
        EXPECT_TRUE(engine::Debug::Contains("TOBRIN dex: " + std::to_string(c.heroDex) +
                                            " to WOLF dex: " + std::to_string(static_cast<int>(c.enemyDex)) +
                                            "| points = " + std::to_string(c.points)));
        // Only Attack is live while the pointer runs.
        EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false}));

        // The red segments are exactly those the picks draw: one draw per pick, a segment
        // drawn twice is red once.
        for (std::uint64_t seed : {3u, 11u, 42u}) {
            SCOPED_TRACE(seed);
            engine::Random::Seed(seed);
            std::vector<int> drawn;
            for (int i = 0; i < c.picks; ++i) drawn.push_back(engine::Random::Range(0, 10));
            // Sorted and stripped of repeats to match Red(), which reports each segment once and
            // in ascending order.
            std::sort(drawn.begin(), drawn.end());
            drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
            if (c.picks >= 4) {
                ASSERT_GT(drawn.size(), 1u) << "a seed whose picks differ shows the count";
            }
            // The same seed again makes the board repeat the draws made above. This holds only
            // while ShowAttackBar takes its picks first and with the same range; another draw
            // before them would shift the sequence.
            engine::Random::Seed(seed);
            battle().ShowAttackBar(c.points);
            EXPECT_EQ(Red(), drawn);
        }
    }
}

TEST_F(BattleTest, ThePointerRunsByTwoTurnsAtTheEndsAndFallsOnTenSegments) {
    Start();
    Fight(UnitType::FOX, 20, 100, 20);
    ASSERT_TRUE(battle()._btnAttack->Press());
    Play(1);
    std::vector<float> values;
    // At 2 per frame a full run up and down takes 100 frames, so 110 frames reach both ends with
    // some to spare.
    for (int i = 0; i < 110 && battle().IsPointerRunning(); ++i) {
        driver->scene().StepFrames(1);
        values.push_back(battle()._attackSlider->value());
    }
    ASSERT_EQ(values.size(), 110u);
    const auto top = std::find(values.begin(), values.end(), 100.0f);
    ASSERT_NE(top, values.end());
    // 98 on both sides of 100 shows that the pointer turns at once and does not rest at the end
    // for a frame.
    EXPECT_EQ(*(top - 1), 98.0f);
    EXPECT_EQ(*(top + 1), 98.0f);  // turned at the top
    // Searching from the top onwards skips a 0 from the start of the run.
    const auto bottom = std::find(top, values.end(), 0.0f);
    ASSERT_NE(bottom, values.end());
    EXPECT_EQ(*(bottom + 1), 2.0f);  // and again at the bottom
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_EQ(std::abs(values[i] - values[i - 1]), 2.0f) << i;
    // The second press stops it where it is; the bar goes away after a step's wait.
    ASSERT_TRUE(battle()._btnAttack->Press());
    // Read before another frame passes, so the later comparison proves that the press itself froze
    // the pointer.
    const float stopped = battle()._attackSlider->value();
    Play(0.5);
    EXPECT_FALSE(battle().IsPointerRunning());
    EXPECT_EQ(battle()._attackSlider->value(), stopped);
    EXPECT_TRUE(battle()._attackSlider->gameObject->activeSelf());
    Play(0.6);
    EXPECT_FALSE(battle()._attackSlider->gameObject->activeSelf());
    EXPECT_EQ(Caption(), battle().CheckAttackPointerPosition(stopped) ? " Successfully!" : "Miss!");

    // A segment spans ten units, and the top value is folded into the last one: 94 gives 9, and
    // 100 gives 9 as well, since a tenth segment index would lie outside the bar.
    struct Seg {
        float value;
        int segment;
    } segs[] = {{8, 0}, {10, 1}, {94, 9}, {100, 9}, {0, 0}, {55, 5}};
    for (const auto& s : segs) EXPECT_EQ(BattleBoard::SegmentOf(s.value), s.segment) << s.value;
    // Painted by hand so that only segment 9 is red; 89.9 then falls in segment 8 and must miss.
    for (auto& seg : battle()._attacktPointsBar) seg->color = {1, 1, 1, 1};
    battle()._attacktPointsBar[9]->color = {1, 0, 0, 1};
    EXPECT_TRUE(battle().CheckAttackPointerPosition(100));
    EXPECT_TRUE(battle().CheckAttackPointerPosition(94));
    EXPECT_FALSE(battle().CheckAttackPointerPosition(89.9f));
    battle()._attacktPointsBar[9]->color = {1, 0.001f, 0, 1};  // red exactly, nothing near it
    EXPECT_FALSE(battle().CheckAttackPointerPosition(100));
}

TEST_F(BattleTest, EachActionShowsItsCaptionsInOrderAndTheEnemyAnswersOnce) {
    Start({"_missProbabilityValue=int:-200"});  // every enemy attack lands
    Fight(UnitType::WOLF, 25, 150, 25);
    EXPECT_EQ(battle().GetState(), BattleState::START);
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(battle()._tobrinUI->_place->sprite, "place_selected");
    Attack(true);
    ASSERT_TRUE(PlayUntilChoice());
    // The hero's hit takes 20 of the wolf's 150; the wolf's answer takes 25 and leaves the hero at
    // 75.
    EXPECT_EQ(battle().Enemy()->model().GetCurrentHP(), 130);
    EXPECT_EQ(battle().Tobrin()->model().GetCurrentHP(), 75);
    Attack(false);
    ASSERT_TRUE(PlayUntilChoice());
    EXPECT_EQ(battle().Enemy()->model().GetCurrentHP(), 130);
    ASSERT_TRUE(battle()._btnDefence->Press());
    ASSERT_TRUE(PlayUntilChoice());
    EXPECT_EQ(battle().Tobrin()->model().GetDefence(), 1);
    // Defence is already 1 when the wolf answers, so its power of 25 takes only 24.
    EXPECT_EQ(battle().Tobrin()->model().GetCurrentHP(), 26);  // 75 - 25 - 24
    engine::Random::Seed(11);
    ASSERT_TRUE(battle()._btnHeal->Press());
    ASSERT_TRUE(PlayUntilChoice());
    // Works the heal back out of the final hit points by undoing the answer that followed it:
    // ending at 12 would mean 12 - 26 + 24 = 10 healed.
    const int healed = static_cast<int>(battle().Tobrin()->model().GetCurrentHP()) - 26 + 24;
    // The hero's success caption begins with a space and the enemy's does not; the exact
    // comparison tells them apart. Each action is followed by one enemy attack before the prompt
    // returns.
    EXPECT_EQ(captions, (std::vector<std::string>{"Choose an action...",
                                                  "TOBRIN Attack!",
                                                  " Successfully!",
                                                  "WOLF Attack!",
                                                  "Successfully!",
                                                  "Choose an action...",
                                                  "TOBRIN Attack!",
                                                  "Miss!",
                                                  "WOLF Attack!",
                                                  "Successfully!",
                                                  "Choose an action...",
                                                  "TOBRIN Defence!",
                                                  "WOLF Attack!",
                                                  "Successfully!",
                                                  "Choose an action...",
                                                  "TOBRIN Heal!",
                                                  "TOBRIN + " + std::to_string(healed) + " HP",
                                                  "WOLF Attack!",
                                                  "Successfully!",
                                                  "Choose an action..."}));
    EXPECT_EQ(battle().GetState(), BattleState::ENEMYTURN);  // stays while the hero chooses
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(BattleTest, EveryActionBlocksTheButtonsUntilTheHeroMayChooseAgain) {
    // Attack has no row here, as it must stay pressable to stop the pointer.
    struct Case {
        const char* name;
        // A pointer to member is bound to the current board at each press, so it stays valid
        // though Start is called again for every case.
        engine::Ref<engine::ui::Button> BattleBoard::*button;
    } cases[] = {{"heal", &BattleBoard::_btnHeal}, {"defence", &BattleBoard::_btnDefence}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Fight(UnitType::FOX, 20, 100, 20);
        ASSERT_TRUE((battle().*c.button)->Press());
        for (double t = 0; t < 2.4; t += 0.2) {
            Play(0.2);
            EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false, false})) << t;
        }
        ASSERT_TRUE(PlayUntilChoice());
        EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true}));
    }
}

TEST_F(BattleTest, AWonBattleFeedsTheHeroGivesAPointAndRemovesTheAnimal) {
    // Start sets the meal store to 0, so the quantity after the battle is the food gained. The
    // mouse is the row that feeds without giving a skill point.
    struct Case {
        UnitType kind;
        int food, points;
    } cases[] = {{UnitType::WOLF, 13, 1}, {UnitType::RABBIT, 7, 1}, {UnitType::MOUSE, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(UnitTypeName(c.kind));
        Start({"_startMeal=int:0"});
        // Held as a Ref because it turns false once the animal is destroyed; a plain pointer could
        // not be tested after that.
        engine::Ref<StandIn> enemy = Fight(c.kind, 10, 5, 10);
        // Taken before the attack, so that only the gain from this battle is compared.
        const int points = hero().GetFreeSkillPoints();
        Attack(true);
        // Two looks at the ending: the death caption and portrait are still up after 2.5 seconds,
        // and the panel is gone 2 seconds later.
        Play(2.5);
        EXPECT_EQ(Caption(), UnitTypeName(c.kind) + " is Dead!");
        EXPECT_EQ(battle()._enemyUI->_face->sprite, "portrait_dead");
        Play(2);
        EXPECT_FALSE(battle().IsRunning());
        EXPECT_FALSE(battle().gameObject->activeSelf());
        EXPECT_FALSE(enemy);
        EXPECT_EQ(board().meal->Quantity, c.food);
        EXPECT_EQ(hero().GetFreeSkillPoints(), points + c.points);
        EXPECT_EQ(gm().GetState(), GameState::TimeIsOff);  // the player resumes with Play
        EXPECT_FALSE(gm().dialogControl->messages->IsOpen());
    }
}

TEST_F(BattleTest, ALostBattleCoversTheMapAndShowsTheLossMessage) {
    Start({"_missProbabilityValue=int:-200"});
    int endGame = 0;
    events().EndGameEvent.AddListener([&] { ++endGame; });
    engine::Ref<StandIn> bear = Fight(UnitType::BEAR, 200, 300, 40);
    // Heal hands the turn to the bear without the aiming bar; one blow of 200 is then enough to
    // end the battle.
    ASSERT_TRUE(battle()._btnHeal->Press());
    Play(5);
    EXPECT_EQ(captions.back(), "Tobrin is Dead!");
    EXPECT_EQ(battle()._tobrinUI->_face->sprite, "portrait_dead");
    Play(3);
    EXPECT_FALSE(battle().gameObject->activeSelf());
    ASSERT_TRUE(gm().dialogControl->messages->IsOpen());
    EXPECT_EQ(gm().dialogControl->messages->message->text, MainBoardControl::LostBattleMessage);
    EXPECT_EQ(endGame, 1);
    EXPECT_TRUE(bear);  // the winner stays
    Play(3);
    int covered = 0;
    board().ground->_cover->ForEachTile([&](engine::Vector3Int, const engine::TileRef& t) { covered += t != nullptr; });
    // At least as many cover tiles as ground tiles; the cover may reach beyond the ground.
    EXPECT_GE(covered, static_cast<int>(board().ground->_ground->tileCount()));
}

TEST_F(BattleTest, RunningAwayCostsTwoHoursWithTheirEvenings) {
    // Two hours from 12 pass no boundary, from 16 they reach the evening at 18, and from 18 they
    // bring the night.
    struct Case {
        float hour;
        int evenings, nights;
        float after;
    } cases[] = {{12, 0, 0, 14}, {16, 1, 0, 18}, {18, 0, 1, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        Start({"_startWood=int:100", "_startMeal=int:100"});
        board().clock->SetHours(c.hour);
        int evenings = 0, nights = 0, hours = 0;
        // Subscribed after the clock is set, so the jump to the starting hour adds nothing to the
        // counts.
        events().OnEvening.AddListener([&] { ++evenings; });
        events().OnNight.AddListener([&] { ++nights; });
        events().OnHouerUpdate.AddListener([&] { ++hours; });
        Fight(UnitType::FOX, 20, 100, 20);
        ASSERT_TRUE(battle()._btnRun->Press());
        Record();
        EXPECT_EQ(Caption(), "Tobrin ran away!");
        // No frame has run since the press, so the first hour is charged inside it; the second
        // follows within 15 frames.
        EXPECT_EQ(hours, 1);
        Play(0.25);
        EXPECT_EQ(hours, 2);
        Play(0.5);
        EXPECT_FALSE(battle().gameObject->activeSelf());
        EXPECT_EQ(evenings, c.evenings);
        EXPECT_EQ(nights, c.nights);
        // When a night falls the hour is not compared, and the night count alone decides that row.
        if (c.nights == 0) {
            EXPECT_EQ(board().clock->GetCurrentHour(), c.after);
        }
        EXPECT_EQ(gm().GetState(), GameState::TimeIsOff);
        EXPECT_FALSE(gm().dialogControl->messages->IsOpen());
    }
}

TEST_F(BattleTest, InTutorialModeTheRunButtonStaysLocked) {
    Start();
    // Start switches the first-run flag off through its preferences, so it is raised here, before
    // Fight lets the board set its buttons.
    gm().isFirstRun = true;
    Fight(UnitType::RABBIT, 15, 90, 15);
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, false}));
    ASSERT_TRUE(battle()._btnDefence->Press());
    Play(4);
    EXPECT_EQ(Caption(), "Choose an action...");
    // Checked again after a full round, because giving the buttons back to the hero must not
    // unlock Run.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(battle()._btnRun->Press());
    gm().isFirstRun = false;
}

}  // namespace

namespace {

TEST_F(BattleTest, ABattleThatStartsWhileTheLastOneFadesOutStaysOnScreen) {
    Start();
    Fight(UnitType::FOX, 20, 100, 20);
    Play(0.3);
    battle().HidePanel();
    Play(0.1);  // half way through the fade-out
    // The battle counts as over as soon as hiding begins, even though the panel is still visible.
    EXPECT_FALSE(battle().IsRunning());
    board().StartBattle(&hero(), MakeStandIn(UnitType::WOLF, 25, 150, 25));
    // Longer than the rest of the fade, so a leftover fade-out would have hidden the new battle's
    // panel by now.
    Play(0.5);
    EXPECT_TRUE(battle().gameObject->activeSelf());
    EXPECT_TRUE(battle().IsRunning());
    EXPECT_EQ(battle().Enemy()->type, UnitType::WOLF);
    EXPECT_FLOAT_EQ(battle().canvasGroup->alpha(), 1.0f);
}

}  // namespace

namespace {

// The bar is painted afresh at each attack and shown only while the hero aims: neither the next
// choice nor the next battle shows the red segments of an attack already made.
TEST_F(BattleTest, OnlyTheAimingBarShowsRedSegments) {
    // Counts segments that are both red and active in the hierarchy. Red() would not do here,
    // since a hidden bar may keep its old colours.
    auto shownRed = [this] {
        int n = 0;
        for (std::size_t i = 0; i < battle()._attacktPointsBar.size(); ++i)
            n += battle()._attacktPointsBar[i]->gameObject->activeInHierarchy() &&
                 battle().CheckAttackPointerPosition(static_cast<float>(i * 10));
        return n;
    };
    Start({"_missProbabilityValue=int:80"});  // many red segments, and the enemy mostly misses
    // Power 1 and 10000 hit points keep both sides alive through the exchange, so the next choice
    // is sure to come.
    Fight(UnitType::WOLF, 1, 10000, 10);
    EXPECT_EQ(shownRed(), 0) << "the first battle's start";
    ASSERT_TRUE(battle()._btnAttack->Press());
    Play(1.1);
    ASSERT_TRUE(battle().IsPointerRunning());
    EXPECT_GT(shownRed(), 0) << "while the hero aims";
    // Whether segment 0 is a hit or a miss does not matter; the stop only has to end the aiming.
    ASSERT_EQ(battle().StopPointerAt(5), "");
    ASSERT_TRUE(PlayUntilChoice());
    EXPECT_EQ(shownRed(), 0) << "the next choice";
    ASSERT_TRUE(battle()._btnRun->Press());
    Play(1);
    ASSERT_FALSE(battle().IsRunning());
    Fight(UnitType::FOX, 1, 10000, 10);
    EXPECT_EQ(shownRed(), 0) << "the next battle's start";
}

}  // namespace
