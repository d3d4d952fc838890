#include <sys/resource.h>

#include <csignal>

#include "ServicesTestSupport.h"
#include "engine/services/AnalyticsRecorder.h"

using nlohmann::ordered_json;

namespace {
class AnalyticsRecorderTest : public ServicesTest {};
}  // namespace

// One line per call: time, service, call, event, parameters in the caller's order, and the
// configuration of the last start (null before any).
TEST_F(AnalyticsRecorderTest, OneLinePerCallWithParametersInOrder) {
    engine::AnalyticsRecorder rec("event", "rec.jsonl");
    rec.Record("logEvent", "early", {});
    rec.Start({{"token", "t1"}, {"environment", "production"}, {"logLevel", "Info"}, {"tracking", false}});
    rec.Record("logEvent", "tutorialOpen", {{"zeta", "1"}, {"alpha", "2"}, {"mid", "3"}});
    auto lines = RawLines("rec.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    auto first = ordered_json::parse(lines[0]);
    EXPECT_TRUE(first["config"].is_null());
    EXPECT_EQ(first["parameters"], ordered_json::object());
    auto start = ordered_json::parse(lines[1]);
    EXPECT_EQ(start["call"], "start");
    EXPECT_TRUE(start["event"].is_null());
    auto last = ordered_json::parse(lines[2]);
    std::vector<std::string> keys;
    for (auto& [k, v] : last.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "service", "call", "event", "parameters", "config"}));
    std::vector<std::string> names;
    for (auto& [k, v] : last["parameters"].items()) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(last["service"], "event");
    EXPECT_EQ(last["event"], "tutorialOpen");
    EXPECT_EQ(last["config"]["token"], "t1");
    EXPECT_EQ(last["time"].get<std::string>().size(), 23u) << last["time"];
    EXPECT_EQ(rec.startCount(), 1);
}

// Text from play is written as JSON whatever it holds; a line never breaks in two.
TEST_F(AnalyticsRecorderTest, AnyTextStaysOnOneLine) {
    engine::AnalyticsRecorder rec("event", "rec.jsonl");
    const std::string odd = "line\nbreak \"quoted\" \xff\xfe end";
    rec.Record("logEvent", odd, {{odd, odd}});
    auto lines = RawLines("rec.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    auto j = ordered_json::parse(lines[0]);
    EXPECT_EQ(j["event"].get<std::string>().substr(0, 17), "line\nbreak \"quote");
}

// A data folder that cannot be written drops the lines with one warning; play goes on.
TEST_F(AnalyticsRecorderTest, AnUnwritableFileDropsLinesWithOneWarning) {
    std::filesystem::create_directory(dataDir / "rec.jsonl");  // a folder where the file should be
    engine::AnalyticsRecorder rec("economy", "rec.jsonl");
    rec.Record("customEvent", "a", {});
    rec.Record("customEvent", "b", {});
    int warnings = 0;
    for (auto& e : engine::Debug::Entries())
        if (e.type == engine::LogType::Warning && e.text.find("cannot write") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

// Each session starts on a fresh line: a line an earlier session left cut off (a full disk, a
// kill) is dropped, never joined to this session's first; whole lines stay as they were.
TEST_F(AnalyticsRecorderTest, ASessionStartsOnAFreshLineDroppingACutOne) {
    const std::string whole = R"({"time":"2026-12-26T11:20:05.123","service":"event","call":"start"})";
    struct Case {
        const char* name;
        std::string before;
        std::size_t linesKept;
    };
    const Case cases[] = {
        {"no file", "", 0},
        {"whole lines", whole + "\n" + whole + "\n", 2},
        {"a line cut off", whole + "\n" + R"({"time":"2026-12)", 1},
        {"only a cut line", R"({"ti)", 0},
        {"a cut line longer than a block", whole + "\n{\"event\":\"" + std::string(10000, 'x'), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dataDir / "rec.jsonl");
        if (!c.before.empty()) std::ofstream(dataDir / "rec.jsonl", std::ios::binary) << c.before;
        engine::AnalyticsRecorder rec("event", "rec.jsonl");
        rec.Record("logEvent", "first", {});
        rec.Record("logEvent", "second", {});
        auto lines = RawLines("rec.jsonl");
        ASSERT_EQ(lines.size(), c.linesKept + 2);
        for (const auto& line : lines) EXPECT_TRUE(ordered_json::accept(line)) << line.substr(0, 200);
        EXPECT_EQ(ordered_json::parse(lines[c.linesKept])["event"], "first");
    }
}

// A full disk that takes part of a line: the part is taken back, the line dropped, and the next
// line that fits starts where the last whole one ended. The file size limit stands in for the
// full disk.
TEST_F(AnalyticsRecorderTest, ALineTheDiskTakesOnlyPartOfIsTakenBack) {
    engine::AnalyticsRecorder rec("event", "rec.jsonl");
    rec.Record("logEvent", "kept", {});
    const auto size = std::filesystem::file_size(dataDir / "rec.jsonl");
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit full = limit;
    full.rlim_cur = size + 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    rec.Record("logEvent", "cut", {{"detail", std::string(200, 'x')}});
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(std::filesystem::file_size(dataDir / "rec.jsonl"), size);

    rec.Record("logEvent", "after", {});
    auto lines = RawLines("rec.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_TRUE(ordered_json::accept(line)) << line.substr(0, 200);
    EXPECT_EQ(ordered_json::parse(lines[1])["event"], "after");
}
