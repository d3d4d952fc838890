/*
 * Drives the remote tuning fetch over real loopback HTTP. A test starts a server whose paths give
 * one good and several bad answers, then Fetch points a new HTTP service at one path and lets
 * RemoteConfigManager apply the outcome. The checks read the manager's values, the PlayerPrefs
 * store and the debug log, all reached through static calls, so SetUp clears them and TearDown
 * releases them. An answer kept by one fetch reaches the next through a cache file in the
 * fixture's temporary folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/services/RemoteConfigHttpService.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/tuning/RemoteConfigManager.h"
#include "support/LoopbackServer.h"
#include "support/TempDataFolder.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// Answers by path: a good one, a slow one, one too large, one that is not JSON.
void AddTuningAnswers(LoopbackServer& server) {
    // Each answer carries its own day count (12, 99, 98, 97), so a bad answer applied by mistake
    // would show up by its number.
    server.Answer("/good", R"({"_winDaysCount":12,"_dayLenght":60.5,"_isAdsEnabled":true})");
    server.Route("/slow", [](const httplib::Request&, httplib::Response& res) {
        // 900 ms is three times the 300 ms total limit that Fetch sets, so the client gives up
        // before this body is sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        res.set_content(R"({"_winDaysCount":99})", "application/json");
    });
    // The body is well-formed JSON, so only its size, over 5000 bytes against a limit of 2000, can
    // get it refused.
    server.Answer("/huge", R"({"_winDaysCount":98,"pad":")" + std::string(5000, 'x') + "\"}");
    // The object breaks off after a complete first field, which would expose a parser that applied
    // values before reaching the error.
    server.Answer("/junk", R"({"_winDaysCount":97,)");
    server.Start();
}

class RemoteFetchHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Open(":memory:");
        engine::Debug::SetConsole(false);
        RemoteConfigManager::ClearValues();
        RemoteConfigManager::LoadEvent.RemoveAllListeners();
        RemoteConfigManager::ReadLocalRemoteSettings();
        // Added after the local read above, so an event raised by that read is not counted.
        RemoteConfigManager::LoadEvent.AddListener([this] { ++loadEvents; });
        scene.MakeCurrent();
    }
    void TearDown() override {
        // The listener captures this fixture by pointer, so it has to go before the fixture is
        // destroyed.
        RemoteConfigManager::LoadEvent.RemoveAllListeners();
        RemoteConfigManager::ClearValues();
        // Drops the last service while the temporary folder that its cache path points into still
        // exists.
        engine::RemoteConfigService::SetInstance(nullptr);
        PlayerPrefs::Close();
        engine::Debug::SetConsole(true);
    }
    // One fetch from `url` through the game's apply step, with the cache in the test's folder.
    void Fetch(const std::string& url) {
        engine::RemoteConfigHttpService::Options limits;
        limits.totalTimeoutMs = 300;
        limits.maxBodyBytes = 2000;
        // Every call builds a new service on the same cache path, so a kept answer cannot come
        // from the members of the previous service object.
        auto service = std::make_unique<engine::RemoteConfigHttpService>(
            url, (data.path() / "remote-config.json").string(), limits);
        // The raw pointer is taken before ownership moves to SetInstance, and is used only until
        // the next call replaces the service.
        auto* http = service.get();
        engine::RemoteConfigService::SetInstance(std::move(service));
        // Counter and log are emptied here so that the checks after Fetch see this one fetch
        // alone.
        loadEvents = 0;
        engine::Debug::ClearEntries();
        RemoteConfigManager::LoadFromServer();
        EXPECT_EQ(loadEvents, 0) << "the fetch returns at once";
        // Waiting for the request and then stepping frames lets the outcome arrive before Fetch
        // returns, so callers can check without sleeping.
        http->WaitForRequests();
        scene.StepFrames(2);
    }
    std::vector<std::string> TuningLines() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 makes rfind a prefix test. Warnings are left out
        // because they hold the reason for a failure, which the tests check separately.
        for (auto& e : engine::Debug::Entries())
            if (e.text.rfind("Remote", 0) == 0 && e.type != engine::LogType::Warning) out.push_back(e.text);
        return out;
    }
    TempDataFolder data;
    engine::Scene scene;
    int loadEvents = 0;
};

const std::vector<std::string> kServerLines = {"Remote configuration fetched, origin Remote",
                                               "Remote Config get data from server", "Remote Config save to file"};
// Only the origin differs from the server lines: a cached answer goes through the same apply and
// save steps as a fresh one.
const std::vector<std::string> kCachedLines = {"Remote configuration fetched, origin Cached",
                                               "Remote Config get data from server", "Remote Config save to file"};

}  // namespace

// With no answer ever kept, a failed fetch is Default: the stored values stay.
TEST_F(RemoteFetchHttpTest, NoAnswerAndNoCacheGivesTheStoredValues) {
    LoopbackServer server;
    AddTuningAnswers(server);
    // Stored after SetUp has read the local settings, so the final check for 20 passes only if the
    // store is consulted after this point.
    PlayerPrefs::SetInt("_winDaysCount", 20);
    Fetch(server.Url("/junk"));
    EXPECT_EQ(loadEvents, 1);
    EXPECT_EQ(TuningLines(),
              (std::vector<std::string>{"Remote configuration fetched, origin Default",
                                        "RemoteConfig get data from local prefs", "Remote Config get data from server",
                                        "Remote Config save to file"}));
    EXPECT_EQ(RemoteConfigManager::GetWinDaysCount(), 20);
}

// A good answer is applied and kept; every failure after it (slow, too large, not JSON, the
// server gone) gives the kept answer, whole, and one LoadEvent per fetch.
TEST_F(RemoteFetchHttpTest, FailedFetchesFallBackToTheKeptAnswer) {
    LoopbackServer server;
    AddTuningAnswers(server);
    // This fetch must come first, since it leaves the kept answer that all later ones fall back
    // to.
    Fetch(server.Url("/good"));
    EXPECT_EQ(loadEvents, 1);
    EXPECT_EQ(TuningLines(), kServerLines);
    EXPECT_EQ(RemoteConfigManager::GetWinDaysCount(), 12);
    EXPECT_EQ(RemoteConfigManager::GetDayLenght(), 60.5f);
    EXPECT_TRUE(RemoteConfigManager::GetAdsEnabled());
    EXPECT_EQ(PlayerPrefs::GetInt("_winDaysCount"), 12) << "stored for the next offline start";

    struct Case {
        const char* name;
        const char* path;
        const char* why;
    };
    // The size text repeats maxBodyBytes from Fetch, so the two have to change together.
    const Case cases[] = {
        {"slower than the limit", "/slow", "Timeout"},
        {"larger than the limit", "/huge", "larger than 2000 bytes"},
        {"not JSON", "/junk", "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("_winDaysCount", 3);  // a store changed meanwhile does not matter
        Fetch(server.Url(c.path));
        EXPECT_EQ(loadEvents, 1);
        EXPECT_EQ(TuningLines(), kCachedLines);
        EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, c.why));
        EXPECT_EQ(RemoteConfigManager::GetWinDaysCount(), 12) << "never a partial or late answer";
        // The 3 written before the fetch is gone, so the cached answer was also saved back to the
        // store.
        EXPECT_EQ(PlayerPrefs::GetInt("_winDaysCount"), 12);
    }
    // With the server stopped, even the path that worked before must end in the kept answer.
    server.Stop();
    Fetch(server.Url("/good"));
    EXPECT_EQ(loadEvents, 1);
    EXPECT_EQ(TuningLines(), kCachedLines);
    EXPECT_EQ(RemoteConfigManager::GetWinDaysCount(), 12);
}
