#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "E2e.h"

namespace {
bool HasControlBytes(const std::string& text) {
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n') || c == 0x7f) return true;
    return false;
}
}  // namespace

// Arguments that would quietly do the wrong thing are refused with status 2 and a message
// naming the option; the game does not start (nothing is printed on standard output).
TEST(CommandLineE2e, BadArgumentsAreRefusedBeforeTheGameStarts) {
    TempDir data;
    std::string script = data.path() + "/state.txt";
    std::ofstream(script) << "state\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"empty data folder", {"--data-dir", ""}, "--data-dir"},
        {"folder as script", {"--data-dir", data.path(), "--script", data.path()}, "--script"},
        {"seed above 2^32-1", {"--data-dir", data.path(), "--seed", "4294967296"}, "--seed"},
        {"negative seed", {"--data-dir", data.path(), "--seed", "-1"}, "--seed"},
        {"float pref beyond float range", {"--data-dir", data.path(), "--pref", "x=float:1e39"}, "x"},
        {"float pref below float range", {"--data-dir", data.path(), "--pref", "x=float:-1e39"}, "x"},
        {"play without a window", {"--data-dir", data.path(), "--play"}, "--play"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (std::string(c.what) != "folder as script") args.insert(args.end(), {"--script", script});
        auto run = RunFenwatch(args);
        EXPECT_EQ(run.exitCode, 2) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_TRUE(run.states.empty()) << c.what;
    }
    // The edges of the seed range are fine.
    for (const char* seed : {"0", "4294967295"}) {
        auto run = RunFenwatch({"--headless", "--data-dir", data.path(), "--seed", seed, "--script", script});
        EXPECT_EQ(run.exitCode, 0) << seed << "\n" << run.err;
        EXPECT_EQ(run.states.size(), 1u) << seed;
    }
}

// A huge script line with control bytes is quoted short and escaped, never echoed whole.
TEST(CommandLineE2e, BadLinesAreQuotedShortAndEscaped) {
    std::string word = "fly" + std::string(10 * 1024 * 1024, 'a') + "\x01\x1b[31m";
    const std::vector<std::string> lines = {
        word,                    // unknown command
        "wait " + word,          // bad argument
        "tap-cell 1 " + word,    // a registered command's own message
        "\x1b]0;title\x07 now",  // terminal escape as the command
    };
    for (const auto& line : lines) {
        auto run = RunScriptText("state\n" + line + "\n");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("line 2: "), std::string::npos) << run.err.substr(0, 200);
        EXPECT_LT(run.err.size(), 4096u) << "the line was echoed whole";
        EXPECT_FALSE(HasControlBytes(run.err)) << run.err.substr(0, 200);
    }
    auto bad = RunScriptText("fly\x01 away\n");
    EXPECT_NE(bad.err.find("line 1: unknown command 'fly\\x01'"), std::string::npos) << bad.err;
}
