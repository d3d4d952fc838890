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
