/*
 * Tests remote configuration from the typed getters and the answer parser up to real HTTP fetches
 * against a local server. A fetch runs in the background, WaitForRequests waits for it to end, and
 * Poll hands the response to the listeners; a scene the service is attached to does the polling on
 * its frames. Each response names its origin: the server, the cache file or the defaults. The
 * cache path is the only thing passed from one fetch to the next, so the order of the steps in the
 * origin test matters.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/services/RemoteConfigHttpService.h"
#include "engine/services/RemoteConfigParser.h"
#include "engine/services/RemoteConfigService.h"

namespace fs = std::filesystem;
using engine::ConfigOrigin;
using engine::RemoteConfig;
using nlohmann::json;

TEST(RemoteConfig, TypedGettersReadOrFallBackToTheDefault) {
    const RemoteConfig c(json{{"t", true},
                              {"one", 1},
                              {"zero", 0},
                              {"frac", 2.7},
                              {"neg", -2.7},
                              {"txt", "TRUE"},
                              {"num", " 42 "},
                              {"word", "abc"},
                              {"big", 1e12},
                              {"arr", json::array()},
                              {"nul", nullptr}});
    // What each getter should read for a key; an empty optional means the value does not convert
    // and the caller's default is returned.
    struct Case {
        const char* key;
        std::optional<bool> b;  // nullopt: the default comes back
        std::optional<int> i;
        std::optional<float> f;
    };
    // Fractions are cut towards zero (2.7 gives 2, -2.7 gives -2), and a number is true unless it
    // is zero. Text can hold a number with spaces around it, or a bool in capitals, but " 42 " is
    // no bool. 1e12 does not fit an int, so GetInt falls back while GetFloat still reads it.
    const Case cases[] = {
        {"t", true, {}, {}},      {"one", true, 1, 1.0f}, {"zero", false, 0, 0.0f}, {"frac", true, 2, 2.7f},
        {"neg", true, -2, -2.7f}, {"txt", true, {}, {}},  {"num", {}, 42, 42.0f},   {"word", {}, {}, {}},
        {"big", true, {}, 1e12f}, {"arr", {}, {}, {}},    {"nul", {}, {}, {}},      {"absent", {}, {}, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.key);
        // A key holding null is present, although no getter can read it.
        EXPECT_EQ(c.HasKey(k.key), std::string(k.key) != "absent");
        // Asked with both defaults, because a single one could not tell a value that was read from
        // a default that came back.
        EXPECT_EQ(c.GetBool(k.key, false), k.b.value_or(false));
        EXPECT_EQ(c.GetBool(k.key, true), k.b.value_or(true));
        EXPECT_EQ(c.GetInt(k.key, -99), k.i.value_or(-99));
        EXPECT_EQ(c.GetFloat(k.key, -99.0f), k.f.value_or(-99.0f));
    }
    EXPECT_FALSE(RemoteConfig(json::array({1, 2})).HasKey("0")) << "only an object holds values";
}

namespace {

// Collects the delivered responses in order. The listener keeps a pointer to this object, so it
// must neither move nor end while the service can still deliver.
struct Recorder {
    std::vector<engine::ConfigResponse> responses;
    void Listen(engine::RemoteConfigService& s) {
        s.AddFetchCompletedListener([this](const engine::ConfigResponse& r) { responses.push_back(r); });
    }
};

struct TempDir {
    TempDir() {
        // mkdtemp writes the chosen name over the X characters in place, so it needs a string of
        // its own that can be changed.
        std::string tmpl = (fs::temp_directory_path() / "fenwatch-rc-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // With an error code, remove_all reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// A local HTTP server with a few fixed answers.
class ConfigServer {
public:
    ConfigServer() {
        _server.Get("/good", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"_dayLenght":90.5,"_isAdsEnabled":true})", "application/json");
        });
        _server.Get("/other", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"_dayLenght":70})", "application/json");
        });
        // The body would be a valid answer; the status alone has to make the fetch fail.
        _server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"_dayLenght":1})", "application/json");
        });
        _server.Get("/junk", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>captive portal</html>", "text/html");
        });
        _server.Get("/array", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("[1,2]", "application/json");
        });
        // About 4000 bytes, well over the 1000 that FetchOnce allows.
        _server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"pad\":\"" + std::string(4000, 'x') + "\"}", "application/json");
        });
        // A good answer, but later than the fetch's time limit.
        _server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Three times the 300 ms limit in FetchOnce, and also longer than the 700 ms bound in
            // the test of a service going away.
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
            res.set_content(R"({"_dayLenght":1})", "application/json");
        });
        // Half an object: the connection ends inside the answer.
        _server.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // The text stops inside a key, so it does not parse and no part of it may be used.
            res.set_content(R"({"_dayLenght":90,"_nightH)", "application/json");
        });
        // Binding happens here and not on the thread, so the port is known and Url works once the
        // constructor returns.
        port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~ConfigServer() { Stop(); }
    // May be called more than once: after the join the thread is no longer joinable, so the
    // destructor's call does nothing. The wait for is_running matters because httplib ignores a
    // stop that comes before the server runs, and the join would then never return.
    void Stop() {
        if (!_thread.joinable()) return;
        while (!_server.is_running()) std::this_thread::yield();
        _server.stop();
        _thread.join();
    }
    // The port is kept after Stop, so the same address can be used to test a server that has gone.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    int port = 0;

private:
    httplib::Server _server;
    std::thread _thread;
};

// One fetch through a fresh service, waited for and delivered.
std::pair<engine::ConfigResponse, json> FetchOnce(const std::string& url, const std::string& cache) {
    engine::RemoteConfigHttpService::Options opts;
    opts.maxBodyBytes = 1000;
    opts.totalTimeoutMs = 300;
    engine::RemoteConfigHttpService service(url, cache, opts);
    Recorder rec;
    rec.Listen(service);
    service.FetchConfigs(json::object(), json::object());
    // Waiting ends the request but calls no listener; that is left to Poll, which keeps delivery
    // on the caller's thread.
    service.WaitForRequests();
    EXPECT_TRUE(rec.responses.empty()) << "delivered only by Poll";
    service.Poll();
    EXPECT_EQ(rec.responses.size(), 1u);
    // EXPECT_EQ lets the function go on after a failure, so an empty list must not be indexed.
    if (rec.responses.empty()) return {};
    return {rec.responses[0], service.config().values()};
}

}  // namespace

TEST(RemoteConfigService, DefaultServiceIsOfflineAndAnswersDefaultNextFrame) {
    // Clears whatever an earlier test installed, so that Instance gives the default service.
    engine::RemoteConfigService::SetInstance(nullptr);
    auto& service = engine::RemoteConfigService::Instance();
    EXPECT_FALSE(service.IsInternetReachable());
    Recorder rec;
    rec.Listen(service);
    {
        engine::Scene scene;
        engine::RemoteConfigService::AttachTo(scene);
        engine::RemoteConfigService::AttachTo(scene);  // once per scene
        service.FetchConfigs(json::object(), json::object());
        EXPECT_TRUE(rec.responses.empty());
        // Three frames, but one fetch gives one answer.
        scene.StepFrames(3);
        ASSERT_EQ(rec.responses.size(), 1u);
        EXPECT_EQ(rec.responses[0].requestOrigin, ConfigOrigin::Default);
    }
    // A later scene must attach again; it polls once its frames run.
    engine::Scene next;
    engine::RemoteConfigService::AttachTo(next);
    service.FetchConfigs(json::object(), json::object());
    next.StepFrames(1);
    // The recorder still holds the first scene's response, so the second brings it to two.
    EXPECT_EQ(rec.responses.size(), 2u);
    // The listener points at rec, which ends with this test, so the shared instance is let go
    // here.
    engine::RemoteConfigService::SetInstance(nullptr);
}

// Reachable means an address is set and its host takes a connection.
TEST(RemoteConfigService, ReachableWhenTheAddressIsSetAndItsHostAnswers) {
    ConfigServer server;
    const std::string closed = [] {
        // A port that was free a moment ago: bound, never listened on, closed again.
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which asks the system to pick a free one;
        // getsockname then tells which.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/good";
    }();
    struct Case {
        const char* name;
        std::string url;
        bool reachable;
    };
    // Only the connection counts: /missing has no handler, yet its host is reachable. An address
    // that is not HTTP is refused even if it names something that exists.
    const Case cases[] = {
        {"no address", "", false},
        {"server answers", server.Url("/good"), true},
        {"the path does not matter", server.Url("/missing"), true},
        {"nothing listens", closed, false},
        {"not http", "file:///etc/hostname", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::RemoteConfigService::Create(c.url, "")->IsInternetReachable(), c.reachable);
    }
    server.Stop();
    EXPECT_FALSE(engine::RemoteConfigService::Create(server.Url("/good"), "")->IsInternetReachable())
        << "a stopped server";
}

TEST(RemoteConfigParser, OnlyAJsonObjectIsAnAnswer) {
    struct Case {
        const char* body;
        bool accepted;
        const char* why;
    };
    // Two kinds of refusal are told apart: text that does not parse, including a good object with
    // something after it, and valid JSON such as 42 or null that is not an object. White space
    // around the object is accepted.
    const Case cases[] = {
        {R"({"_dayLenght":90})", true, ""},
        {"  {}\n", true, ""},
        {R"({"a":{"b":[1,2,{"c":null}]}})", true, ""},
        {"", false, "the answer is not JSON"},
        {"{", false, "the answer is not JSON"},
        {R"({"a":1} trailing)", false, "the answer is not JSON"},
        {"<html></html>", false, "the answer is not JSON"},
        {"[1,2]", false, "the answer is not a JSON object"},
        {"42", false, "the answer is not a JSON object"},
        {"null", false, "the answer is not a JSON object"},
        {"\"text\"", false, "the answer is not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        std::string why;
        auto doc = engine::ParseRemoteConfigAnswer(c.body, &why);
        EXPECT_EQ(doc.has_value(), c.accepted);
        // On success the reason stays empty.
        EXPECT_EQ(why, c.why);
    }
    // Deep nesting is refused before it costs anything.
    std::string deep = "{\"a\":" + std::string(40, '[') + std::string(40, ']') + "}";
    std::string why;
    EXPECT_FALSE(engine::ParseRemoteConfigAnswer(deep, &why));
    EXPECT_NE(why.find("nested deeper"), std::string::npos) << why;
    std::string shallow = "{\"a\":" + std::string(20, '[') + std::string(20, ']') + "}";
    EXPECT_TRUE(engine::ParseRemoteConfigAnswer(shallow));
}

// The origin follows what the fetch could get: the server's answer, else the last good one kept
// on disk, else nothing.
// The HTTP client runs as a process of its own: a service going away mid-request ends it at
// once instead of waiting out the request's time limit.
TEST(RemoteConfigHttpService, GoingAwayEndsARunningRequest) {
    ConfigServer server;
    engine::RemoteConfigHttpService::Options opts;
    // The limit is far above the time allowed below, so a quick end cannot come from the request
    // timing out.
    opts.totalTimeoutMs = 4000;
    auto started = std::chrono::steady_clock::now();
    {
        engine::RemoteConfigHttpService service(server.Url("/slow"), "", opts);
        service.FetchConfigs(json::object(), json::object());
        // Gives the request time to get under way; the server will not answer before 900 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(service.runningRequests(), 1);
    }
    // The 100 ms sleep is included, which leaves about 600 ms for the destructor. The bound is
    // below the server's 900 ms, so waiting for the answer would fail as well.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(700))
        << "the request outlived its service";
}

TEST(RemoteConfigHttpService, OriginFollowsAnswerThenCacheThenNothing) {
    TempDir dir;
    const std::string cache = (dir.path / "remote-config.json").string();
    ConfigServer server;
    // One fetch and its expected result. The url is a function so that it is built when the step
    // runs, and before, when set, changes the server or the cache file ahead of the fetch.
    struct Step {
        const char* name;
        std::function<std::string()> url;
        std::function<void()> before;
        ConfigOrigin origin;
        json values;  // the configuration after the fetch
    };
    const json good = {{"_dayLenght", 90.5}, {"_isAdsEnabled", true}};
    // The steps build on each other. The first needs an empty folder, the good answer then fills
    // the cache, and the failures after it must leave that file as it was. /other replaces it with
    // 70, which the stopped server's step reads back. The server stays stopped for the last step,
    // so with the file cut short neither source is left.
    const Step steps[] = {
        {"no cache, server error", [&] { return server.Url("/error"); }, nullptr, ConfigOrigin::Default,
         json::object()},
        {"good answer", [&] { return server.Url("/good"); }, nullptr, ConfigOrigin::Remote, good},
        {"server error uses the cache", [&] { return server.Url("/error"); }, nullptr, ConfigOrigin::Cached, good},
        {"not JSON uses the cache", [&] { return server.Url("/junk"); }, nullptr, ConfigOrigin::Cached, good},
        {"not an object uses the cache", [&] { return server.Url("/array"); }, nullptr, ConfigOrigin::Cached, good},
        {"too large uses the cache", [&] { return server.Url("/huge"); }, nullptr, ConfigOrigin::Cached, good},
        {"slower than the limit uses the cache", [&] { return server.Url("/slow"); }, nullptr, ConfigOrigin::Cached,
         good},
        {"a cut answer uses the cache", [&] { return server.Url("/cut"); }, nullptr, ConfigOrigin::Cached, good},
        {"another scheme is refused", [] { return std::string("file:///etc/hostname"); }, nullptr, ConfigOrigin::Cached,
         good},
        {"a newer answer replaces the cache", [&] { return server.Url("/other"); }, nullptr, ConfigOrigin::Remote,
         json{{"_dayLenght", 70}}},
        {"server gone uses the cache", [&] { return server.Url("/good"); }, [&] { server.Stop(); },
         ConfigOrigin::Cached, json{{"_dayLenght", 70}}},
        {"damaged cache is ignored", [&] { return server.Url("/good"); },
         [&] { std::ofstream(cache, std::ios::trunc) << "{\"_dayLen"; }, ConfigOrigin::Default, json::object()},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.before) s.before();
        auto [response, values] = FetchOnce(s.url(), cache);
        EXPECT_EQ(response.requestOrigin, s.origin);
        // Checks the configuration as well as the origin, so a failed fetch cannot leave part of a
        // bad answer in place.
        EXPECT_EQ(values, s.values);
    }
    std::vector<fs::path> files;
    // Comparing the whole listing makes any extra file in the folder fail the test.
    for (auto& e : fs::directory_iterator(dir.path)) files.push_back(e.path().filename());
    EXPECT_EQ(files, std::vector<fs::path>{"remote-config.json"}) << "no temporary cache file left";
}
