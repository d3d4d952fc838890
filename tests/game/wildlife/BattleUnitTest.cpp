/*
 * Checks the arithmetic of a single battle unit without playing a battle. A BattleUnitControl is
 * built on a Unit, keeps the fight's changing numbers in its model and, when given a panel, shows
 * them there; with nullptr it works without one. The tests borrow the two panels of the game's
 * battle board, so Start has to build the game first. Where chance plays a part, the generator is
 * seeded before the call, and many seeds are tried to cover the range.
 */
#include "WildlifeFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/wildlife/BattleUnitControl.h"
#include "game/wildlife/BattleUnitView.h"

namespace {

TEST_F(WildlifeTest, TheHerosBattleNumbersComeFromHisPowerAndTheSpeedHeGained) {
    // Health is five times the power: 20 gives 100, 25 gives 125. Damage is the power, with 5 more
    // at axe level 1. Defence is the speed above 10, so 13 gives 3, and dexterity is the speed
    // itself.
    struct Case {
        int power, speed, axe;
        int hp, damage;
        float defence, dexterity;
    } cases[] = {{20, 10, 0, 100, 20, 0, 10}, {20, 13, 0, 100, 20, 3, 13}, {25, 10, 1, 125, 30, 0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.power) + "/" + std::to_string(c.speed));
        Start({"PowerTobrin0=int:" + std::to_string(c.power), "SpeedTobrin0=int:" + std::to_string(c.speed),
               "AxeLevel0=int:" + std::to_string(c.axe)});
        BattleUnitControl unit(hero(), battle()._tobrinUI.get());
        const BattleUnitModel& m = unit.model();
        EXPECT_EQ(m.GetName(), "TOBRIN");
        EXPECT_EQ(m.GetCurrentHP(), c.hp);
        EXPECT_EQ(m.GetDamage(), c.damage);
        EXPECT_EQ(m.GetDefence(), c.defence);
        EXPECT_EQ(m.GetDexterity(), c.dexterity);
        // The panel shows them, whole numbers without a decimal part.
        EXPECT_EQ(battle()._tobrinUI->_nameText->text, "TOBRIN");
        EXPECT_EQ(battle()._tobrinUI->_healthValue->text, std::to_string(c.hp));
        EXPECT_EQ(battle()._tobrinUI->_powerValue->text, std::to_string(c.damage));
        // Cast to int because std::to_string on a float would give "3.000000", not the "3" on the
        // panel.
        EXPECT_EQ(battle()._tobrinUI->_defenceValue->text, std::to_string(static_cast<int>(c.defence)));
        EXPECT_EQ(battle()._tobrinUI->_hp->maxValue(), c.hp);
    }
}

// The roll the next TakeDamageWithProbability draws after seeding.
int NextRoll(std::uint64_t seed) {
    engine::Random::Seed(seed);
    return engine::Random::Range(0, 101);
}

TEST_F(WildlifeTest, AnAttackLandsOnlyOnARollAboveTheMissChancePlusTheDefendersDexterityLead) {
    Start();
    // threshold is 20 plus the defender's dexterity less the attacker's: 20 + 10 - 25 gives 5. A
    // roll equal to it still misses.
    struct Case {
        float defenderDex;
        int attackerDex, threshold;
    } cases[] = {{10, 25, 5}, {30, 20, 30}, {10, 130, -100}, {100, 0, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threshold);
        int landed = 0, rolls = 0;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            StandIn* defender = MakeStandIn(UnitType::TOBRIN, 20, 1000, c.defenderDex);
            BattleUnitControl unit(*defender, nullptr);
            const int roll = NextRoll(seed);
            // NextRoll has used up the first draw; the same seed again gives the attack that very
            // roll.
            engine::Random::Seed(seed);
            const float before = unit.model().GetCurrentHP();
            const bool hit = unit.TakeDamageWithProbability(40, c.attackerDex);
            EXPECT_EQ(hit, roll > c.threshold) << "roll " << roll;
            // Works because a landed hit costs health here: a defender with dexterity 30 has
            // defence 20, so 40 still takes 20. At dexterity 100 the defence would swallow the
            // hit, but no attack lands there.
            EXPECT_EQ(unit.model().GetCurrentHP() < before, hit);
            landed += hit;
            ++rolls;
        }
        if (c.threshold < 0) {
            EXPECT_EQ(landed, rolls);
        }
        if (c.threshold >= 100) {
            EXPECT_EQ(landed, 0);
        }
        // About 94 of 100 rolls lie above 5; asking for 80 leaves room for chance over the 300
        // seeds.
        if (c.threshold == 5) {
            EXPECT_GT(landed, rolls * 8 / 10);
        }
    }
}

TEST_F(WildlifeTest, HitsTakeDamageLessDefenceAndNeverHeal) {
    Start();
    // A hit of 2 against defence 3 would come to -1 and raise health if it were not held at zero.
    // A hit of 25 on 20 health leaves 0, not -5.
    struct Case {
        int hp, defence, hit, left;
        bool dead;
    } cases[] = {{100, 3, 10, 93, false}, {100, 0, 10, 90, false}, {20, 0, 25, 0, true},
                 {20, 0, 20, 0, true},    {100, 3, 2, 100, false}, {100, 3, 3, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " def " + std::to_string(c.defence) + " hit " + std::to_string(c.hit));
        // The hero's defence is the speed he gained over the start speed of 10.
        StandIn* unit = MakeStandIn(UnitType::TOBRIN, 20, c.hp, 10.0f + c.defence);
        BattleUnitControl control(*unit, battle()._enemyUI.get());
        ASSERT_EQ(control.model().GetDefence(), c.defence);
        control.TakeDamage(c.hit);
        EXPECT_EQ(control.model().GetCurrentHP(), c.left);
        EXPECT_EQ(control.IsDead(), c.dead);
        EXPECT_EQ(battle()._enemyUI->_healthValue->text, std::to_string(c.left));
        EXPECT_EQ(battle()._enemyUI->_hp->value(), c.left);
        // The portrait follows the unit's type and not the panel: the hero's face appears although
        // this is the enemy's panel.
        EXPECT_EQ(battle()._enemyUI->_face->sprite, c.dead ? "portrait_dead" : "hero");
    }
}

TEST_F(WildlifeTest, AHealRollsAtLeastFifteenAndStopsAtTheMaximum) {
    Start();
    // The bounds fit a roll from 7 below the damage to 6 above it, raised to 15 where it is lower:
    // 40 gives 33 to 46, 20 gives 15 to 26, and 5 can only give 15.
    struct Case {
        int damage, low, high;
    } cases[] = {{20, 15, 26}, {5, 15, 15}, {40, 33, 46}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        int seen_low = 1000, seen_high = 0;
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            engine::Random::Seed(seed);
            StandIn* unit = MakeStandIn(UnitType::WOLF, c.damage, 200, 10);
            BattleUnitControl control(*unit, nullptr);
            control.TakeDamage(100);
            const int heal = control.Heal();
            EXPECT_GE(heal, c.low);
            EXPECT_LE(heal, c.high);
            EXPECT_EQ(control.model().GetCurrentHP(), 100 + heal);
            seen_low = std::min(seen_low, heal);
            seen_high = std::max(seen_high, heal);
            // At full health the heal changes nothing and still tells the rolled amount.
            BattleUnitControl full(*unit, nullptr);
            // The 100 damage stayed in the other control's model; a new control on the same unit
            // starts at the full 200.
            EXPECT_GE(full.Heal(), 15);
            EXPECT_EQ(full.model().GetCurrentHP(), 200);
        }
        EXPECT_EQ(seen_low, c.low);
        EXPECT_EQ(seen_high, c.high);
    }
}

TEST_F(WildlifeTest, DefenceAddsOneAndTheViewsMarkTheActingSide) {
    Start();
    StandIn* wolf = MakeStandIn(UnitType::WOLF, 25, 150, 25);
    BattleUnitControl control(*wolf, battle()._enemyUI.get());
    EXPECT_EQ(battle()._enemyUI->_face->sprite, "portrait_wolf");
    control.Defence();
    control.Defence();
    EXPECT_EQ(control.model().GetDefence(), 2);
    EXPECT_EQ(battle()._enemyUI->_defenceValue->text, "2");
    control.TakeDamage(10);
    // Two calls gave defence 2, so a hit of 10 takes 8 from 150.
    EXPECT_EQ(control.model().GetCurrentHP(), 142);
    control.Select();
    EXPECT_EQ(battle()._enemyUI->_place->sprite, "place_selected");
    control.Unselect();
    EXPECT_EQ(battle()._enemyUI->_place->sprite, "place_unselected");
    // A kind without a portrait shows none.
    StandIn* pet = MakeStandIn(UnitType::PET, 1, 1, 1);
    BattleUnitControl none(*pet, battle()._enemyUI.get());
    // The panel showed the wolf until now, so the new control has to replace that portrait.
    EXPECT_EQ(battle()._enemyUI->_face->sprite, "");
}

}  // namespace
