/*
 * Checks the attribution, economy and event adapters by what their services record. A test sets up
 * the linked managers or the next dependency answer, builds an adapter, calls it, and reads the
 * records back through Recorded, Calls or Events. Settings must be in place before an adapter is
 * built, because its constructor already acts on them. Records pile up within a test, so the
 * checks go by position or by a count taken earlier.
 */
#include "ServicesFixture.h"
#include "game/services/AttributionManager.h"
#include "game/services/EconomyAnalyticsManager.h"
#include "game/services/EventAnalyticsManager.h"

using nlohmann::json;

namespace {
class AdaptersTest : public ServicesFixture {};
}  // namespace

// Test mode starts the attribution service in the sandbox with verbose logging.
TEST_F(AdaptersTest, AttributionStartsByTheTestFlag) {
    struct Case {
        bool isTest;
        const char* environment;
        const char* logLevel;
    };
    for (const Case& c : {Case{true, "sandbox", "Verbose"}, Case{false, "production", "Info"}}) {
        SCOPED_TRACE(c.environment);
        // Set before the constructor runs, as that is what sends the start call with the
        // environment and log level.
        gm->isTest = c.isTest;
        AttributionManager attribution(true, "attr-token");
        auto starts = Calls(engine::AttributionService::kFileName, "start");
        ASSERT_FALSE(starts.empty());
        // The second round still sees the first round's start, so the last record is the one to
        // compare.
        EXPECT_EQ(starts.back()["config"], (json{{"token", "attr-token"},
                                                 {"environment", c.environment},
                                                 {"logLevel", c.logLevel},
                                                 {"tracking", true}}));
    }
    const auto before = Recorded(engine::AttributionService::kFileName).size();
    AttributionManager off(false, "attr-token");
    off.SendAttributionEvent("x");
    EXPECT_EQ(Recorded(engine::AttributionService::kFileName).size(), before) << "off: no start, no event";
}

// Tracking follows whether a consent component is linked, never the stored answer.
TEST_F(AdaptersTest, EconomyTrackingFollowsTheConsentLink) {
    // The stored answer stays at 0 for both adapters and only the link changes, so the link alone
    // accounts for tracking being true and then false.
    engine::PlayerPrefs::SetInt("_SettingsAdsConsent", 0);
    ads->playerConsent = gmObject->AddComponent<PlayerAdsConsent>();
    EconomyAnalyticsManager linked(true, "eco");
    ads->playerConsent = nullptr;
    EconomyAnalyticsManager unlinked(true, "eco");
    auto starts = Calls(engine::EconomyAnalyticsService::kFileName, "start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0]["config"],
              (json{{"token", "eco"}, {"environment", nullptr}, {"logLevel", "No"}, {"tracking", true}}));
    EXPECT_EQ(starts[1]["config"]["tracking"], false);
}

// Off, the economy adapter drops custom events but still reports tutorial steps and level-ups.
TEST_F(AdaptersTest, EconomyOffStillReportsStepsAndLevels) {
    EconomyAnalyticsManager off(false, "eco");
    // Three calls go out but two lines are recorded: this one leaves no trace, which puts the
    // tutorial step at index 0.
    off.SendCustomEvent("GameStart", {{"a", "1"}});
    off.Tutorial(4);
    off.LevelUP(2);
    auto lines = Recorded(engine::EconomyAnalyticsService::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "tutorial");
    EXPECT_EQ(lines[1]["call"], "levelUp");
    EXPECT_TRUE(lines[0]["config"].is_null()) << "never started";
    // The currency reports skip amounts that are not positive.
    off.CurrencyAccrual(0, "shop", engine::EconomyAnalyticsService::AccrualType::Earned);
    off.VirtualCurrencyPayment(-1, "shop");
    off.CurrencyAccrual(3, "shop", engine::EconomyAnalyticsService::AccrualType::Bought);
    off.VirtualCurrencyPayment(7, "axe");
    auto more = Recorded(engine::EconomyAnalyticsService::kFileName);
    // Of the four currency calls, the amounts 0 and -1 leave no record. The other two join the
    // earlier two lines at indexes 2 and 3.
    ASSERT_EQ(more.size(), 4u);
    EXPECT_EQ(more[2]["parameters"],
              (json{{"amount", "3"}, {"currency", "Coins"}, {"source", "shop"}, {"type", "Bought"}}));
    EXPECT_EQ(more[3]["parameters"]["price"], "7");
    // The payment spells the currency in lower case while the accrual above has a capital. Both
    // spellings are checked exactly, so making them alike breaks this test.
    EXPECT_EQ(more[3]["parameters"]["currency"], "coins");
    // stol throws on text that does not begin with a number, so this also checks the form of the
    // id, which has at most eight digits.
    const long id = std::stol(more[3]["parameters"]["purchaseId"].get<std::string>());
    EXPECT_TRUE(id >= 0 && id < 100000000) << id;
}

// Without the advertising manager the economy adapter fails, and the analytics manager keeps
// the adapters it made before and reports the failure.
TEST_F(AdaptersTest, MissingAdvertisingManagerFailsTheTuningLoad) {
    gm->ads = nullptr;
    // The adapters are made in the order attribution, economy, event. The failure at the second
    // leaves the first usable and the third unmade.
    analytics->Initialize();
    EXPECT_TRUE(analytics->attribution);
    EXPECT_FALSE(analytics->economyAnalytics);
    EXPECT_FALSE(analytics->eventAnalytics);
    EXPECT_EQ(engine::PlayerPrefs::GetString("_Errors_LastError"), "no advertising manager linked");
    analytics->Tutorial(1);  // fails on the missing adapter, quietly
    EXPECT_TRUE(engine::Debug::Contains("Analytics Tutorial error"));
}

// Events before the dependency answer pass; after an answer other than available none do.
TEST_F(AdaptersTest, EventAdapterFollowsTheDependencyAnswer) {
    // The answer is chosen before the adapter exists, because building the adapter is what asks
    // for it.
    engine::EventAnalyticsService::Instance().SetNextStatus(engine::DependencyStatus::UnavailableMissing);
    EventAnalyticsManager adapter(true);
    adapter.LogEventWithParameters("early", {});
    // The answer arrives only as frames pass, which is why the early event above still went out.
    Frames(2);
    EXPECT_FALSE(adapter.enabled());
    adapter.LogEventWithParameters("late", {{"a", "b"}});
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "early");
    EXPECT_EQ(events[0]["parameters"], json::object()) << "an empty table sends an empty set";
    EXPECT_TRUE(engine::Debug::Contains("Event analytics is not enabled: \"late\" not sent"));

    engine::EventAnalyticsService::Instance().SetNextStatus(engine::DependencyStatus::Available);
    EventAnalyticsManager available(true);
    Frames(2);
    EXPECT_TRUE(available.enabled());
    auto timeouts = Calls(engine::EventAnalyticsService::kFileName, "setSessionTimeout");
    // Two adapters were built, yet there is one timeout call: the adapter that was told the
    // service is unavailable never set it.
    ASSERT_EQ(timeouts.size(), 1u);
    EXPECT_EQ(timeouts[0]["parameters"]["seconds"], "1800");
}
