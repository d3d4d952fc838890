#pragma once
// Runs the real fenwatch executable headless and collects what it printed.
//
//   auto run = RunScript("wait_and_state.txt", {"isFirstRun=int:0"});
//   ASSERT_EQ(run.exitCode, 0) << run.err;
//   EXPECT_EQ(run.states.at(0)["gameState"], "TimeIsOff");
//
// `script` names a file in tests/e2e/scripts; RunScriptText takes the script itself. Each run
// gets a fresh temporary --data-dir unless options.dataDir names one (to start twice on the
// same store); the temporary one is removed afterwards.
//
// A run that logged an error or an exception the game carried on from (an "[error]" line on its
// stderr) fails the test, unless an AllowLoggedErrors in scope names a fragment of it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct RunOptions {
    std::vector<std::string> args;  // extra arguments, e.g. {"--seed", "7"}
    std::string dataDir;            // "" -> a fresh temporary folder
    // A command that runs fenwatch as its trailing arguments, e.g. {"unshare", "-m", "sh", "-c",
    // "mount ... && exec \"$@\"", "sh"}: the run happens inside it.
    std::vector<std::string> wrapper;
    int timeoutSeconds = 0;  // > 0: a run still going then is killed (timedOut)
};

struct RunResult {
    int exitCode = -1;
    std::vector<std::string> lines;      // stdout, one entry per line
    std::vector<nlohmann::json> states;  // every stdout line that parses as a JSON object
    std::string err;                     // stderr
    bool timedOut = false;
};

RunResult RunScript(const std::string& script, const std::vector<std::string>& prefs = {},
                    const RunOptions& options = {});
RunResult RunScriptText(const std::string& text, const std::vector<std::string>& prefs = {},
                        const RunOptions& options = {});
// Runs fenwatch with exactly these arguments (no --headless added), inside the wrapper command
// when one is given; killed after timeoutSeconds when that is above 0.
RunResult RunFenwatch(const std::vector<std::string>& args, const std::vector<std::string>& wrapper = {},
                      int timeoutSeconds = 0);

// Errors the test provokes on purpose, allowed in every run made while this lives:
//   AllowLoggedErrors allow({"could not be read"});
class AllowLoggedErrors {
public:
    explicit AllowLoggedErrors(std::vector<std::string> fragments);
    ~AllowLoggedErrors();
    AllowLoggedErrors(const AllowLoggedErrors&) = delete;
    AllowLoggedErrors& operator=(const AllowLoggedErrors&) = delete;
    static std::vector<std::string> Active();

private:
    std::size_t _count;
};

// A temporary folder removed when this goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return _path; }

private:
    std::string _path;
};
