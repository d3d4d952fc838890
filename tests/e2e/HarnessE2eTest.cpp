// The harness itself: a run that logged an error the game carried on from fails the test that
// made it, unless the test allowed that error.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2e.h"
#include "tests/support/LoggedErrorLines.h"

namespace {
// The save of the stored day is missing: the start says so and a new game begins.
const std::vector<std::string> kMissingSave = {"isFirstRun=int:0", "CurrentDay=int:3"};
}  // namespace

TEST(HarnessE2e, ARunThatLogsAnErrorFailsTheTestUnlessItIsAllowed) {
    EXPECT_NONFATAL_FAILURE((void)RunScriptText("state\n", kMissingSave), "save_3.txt");

    AllowLoggedErrors allow({"save_3.txt"});
    auto run = RunScriptText("state\n", kMissingSave);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(LoggedErrorLines(run.err).empty()) << "the error is logged, and allowed: " << run.err;
}
