#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "game/core/GameManager.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/StateReport.h"
#include "game/scene/SceneContext.h"
#include "game/survival/MainBoardControl.h"
#include "game/ui/DialogControl.h"
#include "game/world/GroundControl.h"
#include "support/HeadlessGameTest.h"

namespace {
struct MissingCase {
    const char* part;
    std::function<void(SceneContext&)> remove;
};

const MissingCase kMissing[] = {
    {"gm.soundManager", [](SceneContext& ctx) { ctx.gm->soundManager.reset(); }},
    {"gm.tutorial", [](SceneContext& ctx) { ctx.gm->tutorial.reset(); }},
    {"mainBoard.battle", [](SceneContext& ctx) { ctx.gm->mainBoard->battle.reset(); }},
    {"dialogControl.help", [](SceneContext& ctx) { ctx.gm->dialogControl->help.reset(); }},
    {"ground.path", [](SceneContext& ctx) { ctx.gm->mainBoard->ground->_path.reset(); }},
};
}  // namespace

class SceneWiringTest : public HeadlessGameTest {
protected:
    // The message of the build's failure, or "" when it built.
    std::string BuildFailure(const HeadlessOptions& options) {
        try {
            Build(options);
            return "";
        } catch (const std::logic_error& e) {
            // A refused build never reaches the driver's end, which clears what the builders registered.
            StateReport::Clear();
            DriverCommands::Clear();
            return e.what();
        }
    }
};

// A part removed before the scene wakes stops the build with its name, before any start-up ran;
// named as one the build may miss, the build goes on.
TEST_F(SceneWiringTest, AMissingPartStopsTheBuildNamingIt) {
    // Built without the part, the start-up fails where it is used, and logs that.
    AllowLogged("[GameManager] reference to a missing or destroyed object");
    for (const auto& c : kMissing) {
        SCOPED_TRACE(c.part);
        engine::PlayerPrefs::DeleteAll();
        HeadlessOptions options;
        options.scene.beforeWake = c.remove;
        EXPECT_EQ(BuildFailure(options), std::string("the scene is missing ") + c.part);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("isFirstRun"));

        options.scene.mayMiss = {c.part};
        EXPECT_EQ(BuildFailure(options), "");
        driver.reset();
    }
}

// Two missing parts are both named, in the order the check reads them.
TEST_F(SceneWiringTest, EveryMissingPartIsNamed) {
    HeadlessOptions options;
    options.scene.beforeWake = [](SceneContext& ctx) {
        ctx.gm->mainBoard->clock.reset();
        ctx.gm->ads.reset();
    };
    EXPECT_EQ(BuildFailure(options), "the scene is missing gm.ads, mainBoard.clock");
}

// The whole game as the builders make it has every part.
TEST_F(SceneWiringTest, TheBuiltGameHasEveryPart) { EXPECT_EQ(BuildFailure({}), ""); }
