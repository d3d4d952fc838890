#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "E2e.h"
#include "tests/support/LoopbackServer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<json> Lines(const fs::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

std::string HelpText(const json& state) {
    std::string all;
    for (auto& t : state["dialog"]["texts"]) all += t.get<std::string>() + "\n";
    return all;
}

const char* kScript =
    "remote-config wait\n"
    "state\n"
    "dialog help\n"
    "wait 1\n"
    "state\n"
    "quit\n";

}  // namespace

// A start pointed at a tuning server plays with its values; the next start, with the server
// gone, reads the same values from the store; the data folder keeps what the first run reported.
TEST(OnlineE2e, TuningServerValuesStayForTheNextOfflineStart) {
    LoopbackServer server;
    server.Answer("/tuning.json",
                  R"({"_winDaysCount":12,"_wolfMaxHP":175,"_starveHoursAmount":30,"_dayLenght":"slow"})");
    server.Start();
    TempDir data;
    RunOptions online;
    online.dataDir = data.path();
    online.args = {"--remote-config", server.Url("/tuning.json")};
    auto first = RunScriptText(kScript, {}, online);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.states.size(), 2u) << first.err;
    EXPECT_EQ(server.requests.load(), 1);
    EXPECT_EQ(first.states[0]["prefs"]["_winDaysCount"], 12);
    EXPECT_EQ(first.states[0]["prefs"]["_dayLenght"], 80.0) << "a value of the wrong type is kept";
    EXPECT_EQ(first.states[0]["isFirstRun"], true);
    const std::string help = HelpText(first.states[1]);
    EXPECT_NE(help.find("Rescue will come in 11 nights."), std::string::npos) << help;
    EXPECT_NE(help.find("Health 175"), std::string::npos) << help;
    EXPECT_NE(help.find("If starvation lasts 30 hours"), std::string::npos) << help;
    EXPECT_TRUE(fs::exists(fs::path(data.path()) / "remote-config.json")) << "the last good answer is kept";

    // What the first run reported: the tutorial's start, to both analytics services; the
    // attribution service started in production.
    auto events = Lines(fs::path(data.path()) / "analytics-events.jsonl");
    bool tutorialOpen = false;
    for (auto& l : events)
        if (l["call"] == "logEvent" && l["event"] == "tutorialOpen") tutorialOpen = true;
    EXPECT_TRUE(tutorialOpen) << events.size() << " event lines";
    auto economy = Lines(fs::path(data.path()) / "analytics-economy.jsonl");
    ASSERT_FALSE(economy.empty());
    EXPECT_EQ(economy.front()["call"], "start");
    EXPECT_EQ(economy.front()["config"]["token"], "fenwatch-economy-android");
    bool step = false;
    for (auto& l : economy)
        if (l["call"] == "tutorial" && l["parameters"]["step"] == "-1") step = true;
    EXPECT_TRUE(step);
    auto attribution = Lines(fs::path(data.path()) / "analytics-attribution.jsonl");
    ASSERT_FALSE(attribution.empty());
    EXPECT_EQ(attribution.front()["config"]["environment"], "production");

    // The server is gone: the start is offline and reads what the fetch stored.
    server.Stop();
    auto second = RunScriptText("state\ndialog help\nwait 1\nstate\nquit\n", {}, online);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_EQ(second.states.size(), 2u) << second.err;
    EXPECT_EQ(second.states[0]["isFirstRun"], false);
    EXPECT_EQ(second.states[0]["prefs"]["_winDaysCount"], 12);
    EXPECT_NE(HelpText(second.states[1]).find("Rescue will come in 11 nights."), std::string::npos);
    EXPECT_NE(second.err.find("does not answer"), std::string::npos) << second.err;
}

// The environment variable points the game at a server when the command line does not; an
// empty option starts offline whatever the variable says.
TEST(OnlineE2e, TheVariableChoosesTheServerAndTheOptionOverridesIt) {
    LoopbackServer server;
    server.Answer("/tuning.json", R"({"_winDaysCount":7})");
    server.Start();
    setenv("FENWATCH_REMOTE_CONFIG_URL", server.Url("/tuning.json").c_str(), 1);
    auto byVariable = RunScriptText("remote-config wait\nstate\n");
    RunOptions offline;
    offline.args = {"--remote-config", ""};
    auto byOption = RunScriptText("state\n", {}, offline);
    unsetenv("FENWATCH_REMOTE_CONFIG_URL");
    ASSERT_EQ(byVariable.exitCode, 0) << byVariable.err;
    EXPECT_EQ(byVariable.states.at(0)["prefs"]["_winDaysCount"], 7);
    ASSERT_EQ(byOption.exitCode, 0) << byOption.err;
    EXPECT_FALSE(byOption.states.at(0)["prefs"].contains("_winDaysCount")) << "offline: nothing fetched or stored";
    EXPECT_EQ(server.requests.load(), 1);
}

// A server slower than the headless frames: a plain wait sees what a window would, the start-up
// having waited for the answer in real time and run on the fetched values.
TEST(OnlineE2e, APlainWaitSeesTheValuesOfASlowServer) {
    LoopbackServer server;
    server.Route("/slow.json", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        res.set_content(R"({"_winDaysCount":9})", "application/json");
    });
    server.Start();
    RunOptions online;
    online.args = {"--remote-config", server.Url("/slow.json")};
    auto run = RunScriptText("wait 8\nstate\ndialog help\nwait 1\nstate\nquit\n", {}, online);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u) << run.err;
    EXPECT_EQ(server.requests.load(), 1);
    EXPECT_EQ(run.states[0]["prefs"]["_winDaysCount"], 9) << run.err;
    const std::string help = HelpText(run.states[1]);
    EXPECT_NE(help.find("Rescue will come in 8 nights."), std::string::npos) << help;
}
