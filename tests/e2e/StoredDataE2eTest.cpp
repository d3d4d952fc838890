#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "E2e.h"
#include "tests/support/Unwritable.h"

namespace fs = std::filesystem;

namespace {

const std::string kSkipTutorial = "isFirstRun=int:0";

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A data folder whose first day was survived and confirmed: day 1 holds 16 wood.
void PlayToDayOne(const RunOptions& options) {
    auto night = RunScript("day_at_camp.txt", {kSkipTutorial, "_startWood=int:40"}, options);
    ASSERT_EQ(night.exitCode, 0) << night.err;
    auto confirm = RunScript("new_day_confirm.txt", {}, options);
    ASSERT_EQ(confirm.exitCode, 0) << confirm.err;
    ASSERT_EQ(confirm.states.at(0)["prefs"]["Resource_WOOD_1"], 16);
}

}  // namespace

// A store that cannot be written: the day resumes from it, the error is shown once, and the
// game plays on from memory (the clock runs) without a failure on every step.
TEST(StoredDataE2e, ReadOnlyStoreIsReportedOnceAndPlayGoesOn) {
    TempDir data;
    RunOptions options;
    options.dataDir = data.path();
    PlayToDayOne(options);
    const fs::path store = fs::path(data.path()) / "prefs.sqlite3";
    const std::string before = ReadAll(store);
    Unwritable lock(store.string());
    if (!lock.ok()) GTEST_SKIP() << "cannot make a file unwritable here";

    auto run = RunScriptText("state\nmenu play\nwait 5\nstate\n", {}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    ASSERT_EQ(run.states.size(), 2u);
    auto& start = run.states[0];
    EXPECT_EQ(start["day"], 1);
    EXPECT_EQ(start["wood"]["count"], 16);
    EXPECT_EQ(start["errors"]["open"], true);
    auto& later = run.states[1];
    EXPECT_EQ(later["gameState"], "TimeIsOn");
    EXPECT_NE(later["clock"]["hours"], "8:00") << "the clock runs";
    EXPECT_EQ(Count(run.err, "read-only"), 1) << run.err.substr(0, 2000);
    EXPECT_EQ(Count(run.err, "readonly"), 0) << run.err.substr(0, 2000);
    EXPECT_TRUE(ReadAll(store) == before);
}
