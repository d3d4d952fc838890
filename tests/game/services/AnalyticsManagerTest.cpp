/*
 * Checks what the analytics manager sends by reading back the JSON lines that the recording
 * services write into the data folder. A report goes from the manager through an adapter to the
 * event, economy or attribution service, and the recorded lines are compared by name, parameters
 * and order. Two guards hold back some of the reports, and the tuning values decide whether an
 * adapter passes events on. Stored preferences supply the first-run date and the session number.
 * Adapters are made again on each tuning load, so a test that changes the stored switches reads
 * the settings again before it reports.
 */
#include <ctime>
#include <functional>

#include "ServicesFixture.h"
#include "game/core/ErrorKey.h"
#include "game/services/AttributionManager.h"
#include "game/services/EconomyAnalyticsManager.h"
#include "game/services/EventAnalyticsManager.h"

using engine::PlayerPrefs;
using nlohmann::json;
using Params = std::vector<std::pair<std::string, std::string>>;

namespace {

class AnalyticsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        analytics->Initialize();
        Frames(2);  // the event service's dependency answer
    }
};

// Lines with their parameters kept in the order written.
std::vector<nlohmann::ordered_json> OrderedLines(const std::filesystem::path& file, const std::string& call) {
    // Plain nlohmann::json sorts object keys by name, which would hide the order; ordered_json
    // keeps them as written, so swapped parameters are noticed.
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(file);
    // If the service has not written its file yet, the first getline fails and the result is an
    // empty list, which callers count as zero lines.
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::ordered_json::parse(line);
        if (j["call"] == call) out.push_back(j);
    }
    return out;
}

Params Ordered(const nlohmann::ordered_json& parameters) {
    Params out;
    // Strings are taken bare because dump() would add quotes. A number 5 and a text "5" therefore
    // both come out as 5, so this comparison does not tell the two types apart.
    for (auto& [k, v] : parameters.items()) out.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
    return out;
}

std::string HoursAgo(double hours) {
    // The offset is cut to whole seconds. A negative argument gives a later time: -12 hours adds
    // 43200 seconds to now.
    std::time_t t = std::time(nullptr) - static_cast<std::time_t>(hours * 3600);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    // Month first and in local time, the form in which these tests store FirstRunDate. The text
    // takes 19 characters and a terminator, well within the buffer.
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
    return buf;
}

}  // namespace

// With both guards false, as in play, the guarded reports send, read and store nothing.
TEST_F(AnalyticsTest, GuardedReportsSendAndStoreNothing) {
    // SetUp leaves the guards alone, so these calls run with their initial values.
    const std::function<void()> reports[] = {
        [this] { analytics->NewDay(3); },
        [this] { analytics->BuyAxe(); },
        [this] { analytics->CampLevelUp(); },
        [this] { analytics->StartNewGame(false); },
        [this] { analytics->LoadPreviousDay(); },
        [this] { analytics->LooseBattle(5, UnitType::WOLF); },
        [this] { analytics->WinBattle(5, UnitType::FOX); },
        [this] { analytics->SessionEnd(); },
        [this] { analytics->RestartFromSettings(); },
    };
    for (auto& r : reports) r();
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Economy().empty());
    // Other reports fix the date and a session start raises the counter, so their absence shows
    // that nothing was written on the way to the guard.
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstRunDate"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SessionID"));
}

// A fresh install's first report is the tutorial's start: it fixes the first-run date.
TEST_F(AnalyticsTest, FirstTutorialStepOnAFreshInstall) {
    // Sent although no guard was set. Both services get tutorialOpen, and the economy service then
    // gets a second line, its own tutorial call with the step as text.
    analytics->Tutorial(-1);
    EXPECT_TRUE(PlayerPrefs::HasKey("FirstRunDate"));
    auto events = OrderedLines(dataDir / engine::EventAnalyticsService::kFileName, "logEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "tutorialOpen");
    // Day 0 because the date has only just been stored, session 0 because no session start has
    // been counted.
    EXPECT_EQ(Ordered(events[0]["parameters"]), (Params{{"dayAfterFirstRun", "0"}, {"sessionID", "0"}}));
    auto economy = Economy();
    ASSERT_EQ(economy.size(), 2u);
    EXPECT_EQ(economy[0]["call"], "customEvent");
    EXPECT_EQ(economy[0]["event"], "tutorialOpen");
    EXPECT_EQ(economy[1]["call"], "tutorial");
    EXPECT_EQ(economy[1]["parameters"]["step"], "-1");
    // Each line carries its service's start-up configuration.
    EXPECT_EQ(economy[0]["config"]["token"], "economy-token");
    EXPECT_EQ(events[0]["config"]["tracking"], true);
}

// Every report with both guards set: its event, its parameters in order and its services.
TEST_F(AnalyticsTest, ReportsWithTheGuardsSet) {
    analytics->SetGuardsForTest(true, true);
    // 50 hours are 2.08 days, which gives day 2. The two hours above the boundary keep the result
    // steady if the clock is shifted by an hour.
    PlayerPrefs::SetString("FirstRunDate", HoursAgo(50));
    struct Case {
        const char* name;
        std::function<void(AnalyticsManager&)> report;
        const char* event;
        Params parameters;
        bool toEvent, toEconomy;
    };
    // The full base adds gameId after the two common parameters. Order matters here, since the
    // expected lists are compared element by element.
    const Params fullBase = {{"dayAfterFirstRun", "2"}, {"sessionID", "0"}, {"gameId", "0"}};
    const Params shortBase = {{"dayAfterFirstRun", "2"}, {"sessionID", "0"}};
    // The base is taken by value, so each row appends to its own copy and the two constants stay
    // as they are.
    auto with = [](Params base, Params more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    // Names and values must match exactly as sent, odd spellings included. Values are text:
    // booleans appear as "True" and "False", enums by name. LooseBattle(5, WOLF) therefore expects
    // day "5", reason "BATTLE" and enemy "WOLF" after the full base.
    const Case cases[] = {
        {"new game from the end of a game", [](AnalyticsManager& a) { a.StartNewGame(false); }, "GameStart",
         with(fullBase, {{"FromSetting", "False"}, {"FromEndGame", "True"}}), true, true},
        {"new game from the settings", [](AnalyticsManager& a) { a.StartNewGame(true); }, "GameStart",
         with(fullBase, {{"FromSetting", "True"}, {"FromEndGame", "False"}}), true, true},
        {"lost battle", [](AnalyticsManager& a) { a.LooseBattle(5, UnitType::WOLF); }, "LooseBattle",
         with(fullBase, {{"day", "5"}, {"endGameReason", "BATTLE"}, {"endGameEnemy", "WOLF"}}), true, true},
        {"won battle", [](AnalyticsManager& a) { a.WinBattle(2, UnitType::BEAR); }, "WinBattle",
         with(fullBase, {{"day", "2"}, {"endGameReason", "BATTLE"}, {"endGameEnemy", "BEAR"}}), true, true},
        {"new day", [](AnalyticsManager& a) { a.NewDay(4); }, "NewDay", with(fullBase, {{"day", "4"}}), true, true},
        {"previous day", [](AnalyticsManager& a) { a.LoadPreviousDay(); }, "LoadPreviousDay", fullBase, true, true},
        {"axe", [](AnalyticsManager& a) { a.BuyAxe(); }, "buyAxe", shortBase, true, true},
        {"camp level", [](AnalyticsManager& a) { a.CampLevelUp(); }, "CampLevelUp", shortBase, true, true},
        {"restart", [](AnalyticsManager& a) { a.RestartFromSettings(); }, "_RestartFromSettings", shortBase, true,
         true},
        {"rewarded advert", [](AnalyticsManager& a) { a.ShowRewarded(AdUnitType::LOAD); }, "RewardedYES",
         with(shortBase, {{"EwardedWindow", "LOAD"}}), true, true},
        {"level", [](AnalyticsManager& a) { a.LevelUP(3); }, "level", with(shortBase, {{"level", "3"}}), true, false},
        {"social page", [](AnalyticsManager& a) { a.OnFacebbok(); }, "facebookClick", shortBase, true, true},
        {"privacy", [](AnalyticsManager& a) { a.PrivacyClick(); }, "privacyClick", shortBase, true, true},
        {"other games", [](AnalyticsManager& a) { a.OnOtherGames(); }, "otherGamesClick", shortBase, true, true},
    };
    const auto eventFile = dataDir / engine::EventAnalyticsService::kFileName;
    const auto economyFile = dataDir / engine::EconomyAnalyticsService::kFileName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The files only grow during the test, so a row is judged by how many lines it added and
        // by the last one. Counting before the report keeps rows independent of their position.
        const auto eventsBefore = OrderedLines(eventFile, "logEvent").size();
        const auto economyBefore = OrderedLines(economyFile, "customEvent").size();
        c.report(*analytics);
        auto events = OrderedLines(eventFile, "logEvent");
        auto economy = OrderedLines(economyFile, "customEvent");
        // Asserted rather than expected, because back() on an empty vector is undefined.
        ASSERT_EQ(events.size(), eventsBefore + (c.toEvent ? 1 : 0));
        // Only customEvent lines are counted. The level row must add none here, although it does
        // write a levelUp line, which is checked after the loop.
        ASSERT_EQ(economy.size(), economyBefore + (c.toEconomy ? 1 : 0));
        if (c.toEvent) {
            EXPECT_EQ(events.back()["event"], c.event);
            EXPECT_EQ(Ordered(events.back()["parameters"]), c.parameters);
        }
        if (c.toEconomy) {
            EXPECT_EQ(economy.back()["event"], c.event);
            EXPECT_EQ(Ordered(economy.back()["parameters"]), c.parameters);
        }
    }
    // The level report also reaches the economy service as a level-up with an empty balance.
    auto levels = OrderedLines(economyFile, "levelUp");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]["parameters"]["level"], "3");
    EXPECT_TRUE(levels[0]["parameters"]["balance"].empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("SessionID")) << "only a session start counts sessions";
}

// The session end sends its count to the economy service alone, then the quit to both.
TEST_F(AnalyticsTest, SessionEndNeedsOnlyTheFirstGuard) {
    // First guard on, second off: NewDay stays silent while SessionEnd goes through.
    analytics->SetGuardsForTest(true, false);
    analytics->NewDay(1);
    EXPECT_TRUE(Events().empty()) << "still behind the second guard";
    analytics->SessionEnd();
    auto economy = OrderedLines(dataDir / engine::EconomyAnalyticsService::kFileName, "customEvent");
    // Two lines in a fixed order: the session end with its game count, then the quit. All four
    // parameters of the first are "0", as no earlier date was stored and no session was started.
    ASSERT_EQ(economy.size(), 2u);
    EXPECT_EQ(economy[0]["event"], "SessionEnd");
    EXPECT_EQ(Ordered(economy[0]["parameters"]),
              (Params{{"dayAfterFirstRun", "0"}, {"sessionID", "0"}, {"gameId", "0"}, {"sessionGameCount", "0"}}));
    EXPECT_EQ(economy[1]["event"], "ApplicationQuit");
    auto events = Events();
    // One line only: SessionEnd itself must not appear in the event service.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "ApplicationQuit");
}

// Days since the first report, the fraction dropped; an unreadable date gives -1 and a warning.
TEST_F(AnalyticsTest, DaysAfterTheFirstRun) {
    struct Case {
        const char* name;
        std::string stored;
        const char* days;
    };
    // The day count is cut towards zero, not rounded: 36 hours are 1.5 days and give 1, and 35.9
    // days give 35. Half a day in the future is -0.5 and gives 0; rounding down would give -1, the
    // value kept for an unreadable date.
    const Case cases[] = {
        {"36 hours old", HoursAgo(36), "1"},          {"an hour old", HoursAgo(1), "0"},
        {"35.9 days old", HoursAgo(35.9 * 24), "35"}, {"in the future by half a day", HoursAgo(-12), "0"},
        {"unreadable", "yesterday-ish", "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString("FirstRunDate", c.stored);
        // Cleared for each row, so an error recorded by an earlier row cannot pass for this one's.
        PlayerPrefs::DeleteKey(ErrorKey::_Errors_LastError);
        // This report is sent without either guard, which makes it a simple carrier for the day
        // count.
        analytics->PrivacyClick();
        auto events = Events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back()["parameters"]["dayAfterFirstRun"], c.days);
        EXPECT_EQ(PlayerPrefs::GetString("FirstRunDate"), c.stored) << "the stored date is never rewritten";
        EXPECT_EQ(PlayerPrefs::HasKey(ErrorKey::_Errors_LastError), std::string(c.days) == "-1");
    }
}

// Every tuning load makes three new adapters; an enabled service is started again each time.
TEST_F(AnalyticsTest, EachTuningLoadMakesThreeNewAdapters) {
    auto attribution = analytics->attribution;
    auto economy = analytics->economyAnalytics;
    auto event = analytics->eventAnalytics;
    ASSERT_TRUE(attribution && economy && event);
    const auto startsBefore = Calls(engine::AttributionService::kFileName, "start").size();
    // Raised directly, without reading any values, to show that the event alone makes the adapters
    // again.
    RemoteConfigManager::LoadEvent.Invoke();
    EXPECT_NE(analytics->attribution, attribution);
    EXPECT_NE(analytics->economyAnalytics, economy);
    EXPECT_NE(analytics->eventAnalytics, event);
    // The attribution service was started once in SetUp and once more by this load, 1 + 1 = 2. The
    // economy service reaches the same total below.
    EXPECT_EQ(Calls(engine::AttributionService::kFileName, "start").size(), startsBefore + 1);
    EXPECT_EQ(startsBefore, 1u);
    EXPECT_EQ(Calls(engine::EconomyAnalyticsService::kFileName, "start").size(), 2u);
}

// Switched off by the tuning values, the adapters drop the events (the tutorial step excepted).
TEST_F(AnalyticsTest, SwitchedOffServicesRecordNothingButTheTutorialStep) {
    PlayerPrefs::SetInt("_isEventAnalyticsEnabled", 0);
    PlayerPrefs::SetInt("_isEconomyAnalyticsEnable", 0);
    PlayerPrefs::SetInt("_isAttributionEnable", 0);
    RemoteConfigManager::ReadLocalRemoteSettings();  // its LoadEvent makes the adapters again
    analytics->Tutorial(2);
    analytics->StartSession();
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(engine::Debug::Contains("Event analytics is not enabled: \"tutorialOpen\" not sent"));
    auto economy = Economy();
    // Start lines written during SetUp are left out by Economy(). What remains is the tutorial
    // call; the tutorialOpen custom event that normally precedes it was dropped.
    ASSERT_EQ(economy.size(), 1u);
    EXPECT_EQ(economy[0]["call"], "tutorial");
    EXPECT_EQ(economy[0]["parameters"]["step"], "2");
    EXPECT_TRUE(Calls(engine::AttributionService::kFileName, "trackEvent").empty());
}

// A session start counts the session and sends the attribution event of the settings' token.
TEST_F(AnalyticsTest, SessionStartCountsAndSendsTheAttributionEvent) {
    analytics->StartSession();
    analytics->StartSession();
    // The counter goes from nothing to 1 to 2, and the second event already carries "2", so it is
    // raised before the event's parameters are put together.
    EXPECT_EQ(PlayerPrefs::GetInt("SessionID"), 2);
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], "NewSessionStart");
    EXPECT_EQ(events[1]["parameters"]["sessionID"], "2");
    auto tracked = Calls(engine::AttributionService::kFileName, "trackEvent");
    ASSERT_EQ(tracked.size(), 2u);
    // Two different tokens are involved: the event's own, sent as a parameter, and the service's,
    // which belongs to its start-up configuration. Mixing them up would fail one of these two
    // checks.
    EXPECT_EQ(tracked[0]["parameters"]["eventToken"], "session-token");
    EXPECT_EQ(tracked[0]["config"]["token"], "attribution-token");
}

// A handled failure reaches the event service with its label and level, and its own table.
TEST_F(AnalyticsTest, HandledFailuresAreSentAsErrorEvents) {
    errors->HandleException("[BuyAxe]", "trace", engine::LogType::Warning);
    auto events = OrderedLines(dataDir / engine::EventAnalyticsService::kFileName, "logEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "errors");
    // The whole list is compared, so the trace must not be sent, nor the day and session
    // parameters that other reports carry.
    EXPECT_EQ(Ordered(events[0]["parameters"]), (Params{{"errorLogString", "[BuyAxe]"}, {"errorType", "Warning"}}));
    EXPECT_TRUE(Economy().empty());
}
