#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "game/core/GameManager.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"
#include "support/HeadlessGameTest.h"

namespace {
class NewGameMidWalkTest : public HeadlessGameTest {};
}  // namespace

// A new game or a reloaded day while the hero walks puts him where it says, and the step he
// was taking does not carry him back onto the old route.
TEST_F(NewGameMidWalkTest, TheStepUnderWayDoesNotCarryTheHeroOff) {
    for (bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "reload of the day" : "new game");
        engine::PlayerPrefs::Open(":memory:");
        HeadlessOptions options;
        options.seed = 1;
        options.prefs = {"isFirstRun=int:0"};
        auto& d = Build(options);
        d.scene().StepFrames(300);  // the morning uncovers the map
        // The farthest tree, so the walk is long.
        nlohmann::json far;
        double best = 0;
        auto state = d.State();
        for (auto& c : state["map"]["cells"]) {
            if (c.value("kind", "") != "Tree") continue;
            double dist = std::hypot(c["x"].get<double>(), c["y"].get<double>());
            if (dist > best) best = dist, far = c;
        }
        ASSERT_FALSE(far.is_null());
        std::ostringstream out;
        ASSERT_EQ(
            d.Execute("tap-cell " + std::to_string(far["x"].get<int>()) + " " + std::to_string(far["y"].get<int>()),
                      out),
            "");
        d.scene().StepFrames(30);
        ASSERT_EQ(d.Execute("menu play", out), "");
        d.scene().StepFrames(90);
        TobrinControl& hero = *d.gm()->mainBoard->tobrin;
        engine::Vector3 walking = hero.gameObject->GetPosition();
        ASSERT_GT(std::hypot(walking.x, walking.y - 0.85f), 0.3)
            << "he is under way " << d.State()["route"].dump().substr(0, 300);
        engine::Vector3 expected{0, 0.85f, 0};
        if (reload) {
            d.gm()->mainBoard->LoadPreviousDay();  // day 0 has no snapshot: he goes to the origin
            expected = {0, 0, 0};
        } else {
            d.gm()->StartNewGame();
        }
        d.scene().StepFrames(120);
        engine::Vector3 now = hero.gameObject->GetPosition();
        EXPECT_NEAR(now.x, expected.x, 1e-4);
        EXPECT_NEAR(now.y, expected.y, 1e-4);
    }
}
