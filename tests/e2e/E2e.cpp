/*
 * Starts the game as a child process, waits for it and turns its exit status and captured output
 * into a RunResult. Both script entry points funnel through RunWithScriptPath, which builds the
 * command line, into RunFenwatch, which spawns, waits and parses. The fragments held by live
 * AllowLoggedErrors objects form one process-wide list, read after the child has ended, so an
 * allowance must still be alive when the run returns.
 */
#include "E2e.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/LoggedErrorLines.h"

extern char** environ;

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "fenwatch-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(_path, ec);
}

namespace {
std::vector<std::string>& Allowed() {
    static std::vector<std::string> fragments;
    return fragments;
}
}  // namespace

AllowLoggedErrors::AllowLoggedErrors(std::vector<std::string> fragments) : _count(fragments.size()) {
    Allowed().insert(Allowed().end(), fragments.begin(), fragments.end());
}

// Drops the last _count entries, whoever added them, so instances must end in reverse order of
// creation: after one adds 2 and a later one adds 1, ending the later one leaves the first 2.
AllowLoggedErrors::~AllowLoggedErrors() { Allowed().resize(Allowed().size() - _count); }

std::vector<std::string> AllowLoggedErrors::Active() { return Allowed(); }

namespace {
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

RunResult RunFenwatch(const std::vector<std::string>& args, const std::vector<std::string>& wrapper,
                      int timeoutSeconds) {
    TempDir capture;
    fs::path outPath = fs::path(capture.path()) / "stdout";
    fs::path errPath = fs::path(capture.path()) / "stderr";

    std::vector<std::string> argvStore = wrapper;
    argvStore.push_back(FENWATCH_EXECUTABLE);
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    // These pointers lead into argvStore's strings, so argvStore must stay unchanged until the
    // spawn; the closing nullptr marks the end of the array.
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null as stdin, a read meets end of file instead of waiting on the terminal. Output
    // goes to files, so the child can't block on a full pipe while the parent only waits.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argvStore[0]);
    int status = 0;
    bool timedOut = false;
    if (timeoutSeconds > 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        while (true) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            // With WNOHANG a result of 0 means the child is still running, and an interrupted call
            // is simply tried again at the next poll.
            if (done == pid || (done < 0 && errno != EINTR)) break;
            if (std::chrono::steady_clock::now() >= until) {
                timedOut = true;
                kill(pid, SIGKILL);
                // Reaps the killed child, so no zombie stays behind and status holds the signal
                // for the exit code below.
                while (waitpid(pid, &status, 0) < 0) {}
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } else {
        while (waitpid(pid, &status, 0) < 0) {}
    }

    RunResult r;
    r.timedOut = timedOut;
    // A normal exit with 3 gives 3; a death by SIGKILL (9) gives 128 + 9 = 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.err = ReadFile(errPath);
    // ADD_FAILURE is non-fatal: the test is marked failed, yet the caller still gets the full
    // result.
    if (auto errors = LoggedErrorLines(r.err, Allowed()); !errors.empty()) {
        std::string shown;
        for (const auto& e : errors) shown += "\n  " + e;
        ADD_FAILURE() << "the run logged " << errors.size() << " error(s) and carried on:" << shown;
    }
    std::istringstream lines(ReadFile(outPath));
    for (std::string line; std::getline(lines, line);) {
        r.lines.push_back(line);
        // With exceptions off, a line that isn't JSON comes back as discarded; it stays in lines,
        // as does a bare number or array, but never enters states.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object()) r.states.push_back(std::move(j));
    }
    return r;
}

namespace {
RunResult RunWithScriptPath(const std::string& scriptPath, const std::vector<std::string>& prefs,
                            const RunOptions& options) {
    // Must outlive the run below, since it's the data folder whenever options.dataDir is empty.
    TempDir fresh;
    std::vector<std::string> args{"--headless", "--script", scriptPath, "--data-dir",
                                  options.dataDir.empty() ? fresh.path() : options.dataDir};
    for (auto& p : prefs) {
        args.push_back("--pref");
        args.push_back(p);
    }
    args.insert(args.end(), options.args.begin(), options.args.end());
    return RunFenwatch(args, options.wrapper, options.timeoutSeconds);
}
}  // namespace

RunResult RunScript(const std::string& script, const std::vector<std::string>& prefs, const RunOptions& options) {
    return RunWithScriptPath((fs::path(FENWATCH_E2E_SCRIPTS) / script).string(), prefs, options);
}

RunResult RunScriptText(const std::string& text, const std::vector<std::string>& prefs, const RunOptions& options) {
    TempDir dir;
    fs::path file = fs::path(dir.path()) / "script.txt";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the game starts.
    std::ofstream(file) << text;
    return RunWithScriptPath(file.string(), prefs, options);
}
