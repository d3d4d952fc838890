// The sensible player's battle plan: the first action of the shortest fight that he wins even
// when every enemy attack lands.
#include <gtest/gtest.h>

#include "support/player/SensiblePlayer.h"

namespace {

using Action = SensiblePlayer::BattleAction;
using Side = SensiblePlayer::BattleSide;

TEST(BattlePlanTest, TheFirstActionOfTheShortestSureWin) {
    const struct {
        const char* what;
        Side me, enemy;
        bool leastHeal;
        Action expected;
    } cases[] = {
        // Four fox bites (80) leave him standing before its fifth hit falls.
        {"a fox falls to plain hits", {100, 100, 20, 0}, {100, 100, 20, 0}, true, Action::Attack},
        {"the last hit needs no health to spare", {5, 100, 20, 0}, {20, 100, 20, 0}, true, Action::Attack},
        // A wolf outlasts him and heals of 15 do not cover its bites of 25.
        {"a wolf is too strong for the start hero", {100, 100, 20, 0}, {150, 150, 25, 0}, true, Action::None},
        // One more bite of 12 kills him: a heal first, and heals gain on the bites.
        {"a heal before he can take another hit", {10, 100, 20, 0}, {100, 100, 12, 0}, true, Action::Heal},
        // Two Defences make him proof against bites of 2; attacking first leaves him dead.
        {"Defence first when blocking wins", {3, 100, 10, 0}, {1000, 1000, 2, 0}, true, Action::Defence},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SensiblePlayer::PlanBattle(c.me, c.enemy, c.leastHeal), c.expected);
    }
}

}  // namespace
