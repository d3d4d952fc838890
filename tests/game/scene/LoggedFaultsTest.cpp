// The check every headless game test ends with: a failure the game logs and carries on from (a
// component's step that throws, caught by the engine, the frame going on) fails the test, unless
// the test allowed it before provoking it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "support/HeadlessGameTest.h"

namespace {

class LoggedFaultsTest : public HeadlessGameTest {
protected:
    // A game whose clock fails in its fixed step at every game hour.
    void PlayWithABrokenClock() {
        HeadlessOptions options;
        options.prefs = {"isFirstRun=int:0", "_dayLenght=float:24"};
        Build(options);
        driver->gm()->eventManager->OnHouerUpdate.AddListener([] { throw std::runtime_error("the hour broke"); });
        std::ostringstream out;
        ASSERT_EQ(driver->Execute("menu play", out), "");
        Run(3);
    }
};

TEST_F(LoggedFaultsTest, AFailureTheEngineCarriesOnFromFailsTheTest) {
    PlayWithABrokenClock();
    EXPECT_GE(faults.Count(), 2u) << "one a game hour";
    EXPECT_NONFATAL_FAILURE(faults.Check(), "FixedUpdate of");
    EXPECT_NONFATAL_FAILURE(faults.Check(), "the hour broke");
    faults.Clear();
}

TEST_F(LoggedFaultsTest, AFailureTheTestAllowedBeforehandPasses) {
    AllowLogged("the hour broke");
    PlayWithABrokenClock();
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Exception, "the hour broke"));
    EXPECT_EQ(faults.Count(), 0u);
}

}  // namespace
