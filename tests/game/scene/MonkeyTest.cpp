// Random play: a monkey taps cells on and off the map, presses whatever button is active, drags,
// clicks anywhere and presses the back key, over a long game at a fixed seed. After every frame
// nothing has thrown, no count is negative and the hero stands on a walkable cell.
//
// FENWATCH_MONKEY_FRAMES sets the length of the game (a few game days by default; the long run
// plays many more).
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/WoodControl.h"
#include "game/world/GroundControl.h"
#include "support/HeadlessGameTest.h"

namespace {

long long Frames() {
    const char* v = std::getenv("FENWATCH_MONKEY_FRAMES");
    long long n = v ? std::atoll(v) : 0;
    return n > 0 ? n : 15000;
}

class MonkeyTest : public HeadlessGameTest {};

}  // namespace

TEST_F(MonkeyTest, RandomPlayKeepsTheGameSound) {
    for (bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "from the tutorial" : "from a level");
        engine::PlayerPrefs::Open(":memory:");
        HeadlessOptions options;
        options.seed = 20261226;
        if (!firstRun) options.prefs = {"isFirstRun=int:0"};
        auto& d = Build(options);
        std::mt19937 random(firstRun ? 1 : 2);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        auto coin = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
        std::ostringstream out;
        std::vector<std::string> buttons;
        const long long frames = Frames();
        int actions = 0, refused = 0;
        for (long long frame = 0; frame < frames; ++frame) {
            if (frame % 600 == 0 || buttons.empty()) {
                buttons.clear();
                auto state = d.State();
                for (auto& b : state["buttons"])
                    if (b["interactable"] == true) buttons.push_back(b["path"]);
            }
            if (frame % 7 == 0) {
                std::string line;
                switch (pick(8)) {
                    case 0:
                    case 1:  // on the map, mostly
                        line = "tap-cell " + std::to_string(pick(25) - 12) + " " + std::to_string(pick(25) - 12);
                        break;
                    case 2:  // off it, sometimes far off
                        line = coin(0.5) ? "tap-world " + std::to_string(pick(2001) - 1000) + " 1e30"
                                         : "tap-cell " + std::to_string(pick(400) - 200) + " -90";
                        break;
                    case 3:
                    case 4:
                        if (!buttons.empty()) line = "press " + buttons[pick(static_cast<int>(buttons.size()))];
                        break;
                    case 5:
                        if (!buttons.empty())
                            line = "drag " + buttons[pick(static_cast<int>(buttons.size()))] + " " +
                                   std::to_string(pick(801) - 400) + " " + std::to_string(pick(801) - 400);
                        break;
                    case 6: line = "click " + std::to_string(pick(1080)) + " " + std::to_string(pick(1920)); break;
                    case 7: line = coin(0.5) ? "key escape" : "menu play"; break;
                }
                if (!line.empty()) {
                    ++actions;
                    std::string why;
                    try {
                        why = d.Execute(line, out);
                    } catch (const std::exception& e) {
                        FAIL() << "frame " << frame << ": '" << line << "' threw " << e.what();
                    }
                    // A button that went away since the last look is refused; that is fine.
                    if (!why.empty()) {
                        ++refused;
                        buttons.clear();
                    }
                }
            }
            try {
                d.scene().Step(HeadlessDriver::kFrameSeconds);
            } catch (const std::exception& e) {
                FAIL() << "frame " << frame << " threw " << e.what();
            }
            GameManager* gm = d.gm();
            ASSERT_NE(gm, nullptr);
            MainBoardControl& board = *gm->mainBoard;
            ASSERT_GE(board.wood->Quantity, 0) << "frame " << frame;
            ASSERT_GE(board.meal->Quantity, 0) << "frame " << frame;
            ASSERT_GE(board.meal->StarveHoursAmount(), 0) << "frame " << frame;
            ASSERT_GE(board.tobrin->GetFreeSkillPoints(), 0) << "frame " << frame;
            ASSERT_GE(board.GetCurrentDay(), 0) << "frame " << frame;
            engine::Vector3 at = board.tobrin->gameObject->GetPosition();
            ASSERT_TRUE(board.ground->IsWalkable(board.ground->_ground->WorldToCell(at)))
                << "frame " << frame << ": the hero stands at " << at.x << ", " << at.y;
            if (d.Finished()) break;
        }
        EXPECT_GT(actions, frames / 20);
        EXPECT_LT(refused, actions);
    }
}
