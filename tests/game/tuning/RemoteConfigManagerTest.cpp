/*
 * Checks how the game's tuning values travel between the values RemoteConfigManager holds, the
 * PlayerPrefs store and the answers of a config service. The kValues table states what is expected
 * of each value, and several tests loop over it instead of naming keys. The fixture resets the
 * held values, the store, the listeners, the service and the log before each test, since they are
 * shared through static calls. A fetch takes a queued answer, a call to LoadFromServer() and
 * stepped frames; the tests then compare held values, stored entries, log lines and the number of
 * load events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/services/RemoteConfigScriptedService.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/tuning/RemoteConfigManager.h"

using engine::ConfigOrigin;
using engine::PlayerPrefs;
using nlohmann::json;

namespace {

// One row per value. Flags, whole numbers and floats all go into double, which holds each of them
// exactly, so a single loop can compare them without branching on the type. The lambdas capture
// nothing and therefore convert to the plain function pointer in getter.
struct Expected {
    const char* key;
    char type;  // 'b'ool, 'i'nt, 'f'loat: how the value is held and stored
    double builtInDefault;
    double (*getter)();  // nullptr: the value has no getter
};

// Every tuning value, its built-in default and the getter that reads it.
const Expected kValues[] = {
    {"_isAdsEnabled", 'b', 0, [] { return static_cast<double>(RemoteConfigManager::GetAdsEnabled()); }},
    {"_isAttributionEnable", 'b', 1, [] { return static_cast<double>(RemoteConfigManager::GetAttributionEnable()); }},
    {"_isEconomyAnalyticsEnable", 'b', 1,
     [] { return static_cast<double>(RemoteConfigManager::GetEconomyAnalyticsEnable()); }},
    {"_iosAdsInterstitialFrequency", 'i', 10, nullptr},
    {"_andAdsInterstitialFrequency", 'i', 10,
     [] { return static_cast<double>(RemoteConfigManager::GetAdsFrequency()); }},
    {"_dayLenght", 'f', 80, [] { return static_cast<double>(RemoteConfigManager::GetDayLenght()); }},
    {"_nightHour", 'f', 20, [] { return static_cast<double>(RemoteConfigManager::GetNightHour()); }},
    {"_morningHour", 'f', 8, [] { return static_cast<double>(RemoteConfigManager::GetMorningHour()); }},
    {"_startWood", 'i', 15, [] { return static_cast<double>(RemoteConfigManager::GetStartWood()); }},
    {"_oakWood", 'i', 15, [] { return static_cast<double>(RemoteConfigManager::GetOakWood()); }},
    {"_treeWood", 'i', 15, [] { return static_cast<double>(RemoteConfigManager::GetTreeWood()); }},
    {"_timeOnOak", 'i', 3, [] { return static_cast<double>(RemoteConfigManager::GetTimeOnOak()); }},
    {"_timeOnTree", 'i', 2, [] { return static_cast<double>(RemoteConfigManager::GetTimeOnTree()); }},
    {"_tobrinStartSpeed", 'i', 10, [] { return static_cast<double>(RemoteConfigManager::GetTobrinStartSpeed()); }},
    {"_woodPerHour", 'f', 1, [] { return static_cast<double>(RemoteConfigManager::GetWoodPerHour()); }},
    {"_tobrinStartPower", 'i', 20, [] { return static_cast<double>(RemoteConfigManager::GetTobrinStartPower()); }},
    {"_axePrice", 'i', 10, [] { return static_cast<double>(RemoteConfigManager::GetAxePrice()); }},
    {"_bowPrice", 'i', 20, [] { return static_cast<double>(RemoteConfigManager::GetBowPrice()); }},
    {"_ropePrice", 'i', 20, [] { return static_cast<double>(RemoteConfigManager::GetRopePrice()); }},
    {"_axeMultiplyAttackValue", 'i', 2, [] { return static_cast<double>(RemoteConfigManager::GetAxeAttackValue()); }},
    {"_fireUpdatePrice", 'i', 10, [] { return static_cast<double>(RemoteConfigManager::GetFireUpPrice()); }},
    {"_healthMultiplier", 'i', 5, [] { return static_cast<double>(RemoteConfigManager::GetHealthMultiplier()); }},
    {"_animalsSpawnCount", 'i', 10, [] { return static_cast<double>(RemoteConfigManager::GetAnimalsSpawnCount()); }},
    {"_wolfMaxHP", 'i', 150, [] { return static_cast<double>(RemoteConfigManager::GetWolfMaxHP()); }},
    {"_mouseMaxHP", 'i', 50, [] { return static_cast<double>(RemoteConfigManager::GetMouseMaxHP()); }},
    {"_rabbitMaxHP", 'i', 90, [] { return static_cast<double>(RemoteConfigManager::GetRabbitMaxHP()); }},
    {"_foxMaxHP", 'i', 100, [] { return static_cast<double>(RemoteConfigManager::GetFoxMaxHP()); }},
    {"_bearMaxHP", 'i', 300, [] { return static_cast<double>(RemoteConfigManager::GetBearMaxHP()); }},
    {"_missProbabilityValue", 'i', 20,
     [] { return static_cast<double>(RemoteConfigManager::GetMissProbabilityValue()); }},
    {"_mealPerDay", 'f', 5, [] { return static_cast<double>(RemoteConfigManager::GetMealPerDay()); }},
    {"_startMeal", 'i', 0, [] { return static_cast<double>(RemoteConfigManager::GetStartMeal()); }},
    {"_wolfPower", 'i', 25, [] { return static_cast<double>(RemoteConfigManager::GetWolfPower()); }},
    {"_foxPower", 'i', 20, [] { return static_cast<double>(RemoteConfigManager::GetFoxPower()); }},
    {"_bearPower", 'i', 40, [] { return static_cast<double>(RemoteConfigManager::GetBearPower()); }},
    {"_mousePower", 'i', 10, [] { return static_cast<double>(RemoteConfigManager::GetMousePower()); }},
    {"_rabbitPower", 'i', 15, [] { return static_cast<double>(RemoteConfigManager::GetRabbitPower()); }},
    {"_wolfSpeed", 'i', 25, [] { return static_cast<double>(RemoteConfigManager::GetWolfSpeed()); }},
    {"_foxSpeed", 'i', 20, [] { return static_cast<double>(RemoteConfigManager::GetFoxSpeed()); }},
    {"_bearSpeed", 'i', 40, [] { return static_cast<double>(RemoteConfigManager::GetBearSpeed()); }},
    {"_mouseSpeed", 'i', 10, [] { return static_cast<double>(RemoteConfigManager::GetMouseSpeed()); }},
    {"_rabbitSpeed", 'i', 15, [] { return static_cast<double>(RemoteConfigManager::GetRabbitSpeed()); }},
    {"_winDaysCount", 'i', 28, [] { return static_cast<double>(RemoteConfigManager::GetWinDaysCount()); }},
    {"_battleSpeed", 'f', 1, [] { return static_cast<double>(RemoteConfigManager::GetBattleSpeed()); }},
    {"_campMaxLevel", 'i', 3, [] { return static_cast<double>(RemoteConfigManager::GetCampMaxLevel()); }},
    {"_eatTimeAnHour", 'i', 6, [] { return static_cast<double>(RemoteConfigManager::EatTimeAnHour()); }},
    {"_starveHoursAmount", 'i', 36, [] { return static_cast<double>(RemoteConfigManager::GetStarveHoursAmount()); }},
    {"_isEventAnalyticsEnabled", 'b', 1,
     [] { return static_cast<double>(RemoteConfigManager::GetEventAnalyticsEnable()); }},
};

// The getters that turn a held int into a float, and the one twin that does not.
static_assert(std::is_same_v<decltype(RemoteConfigManager::GetTimeOnOak()), float>);
// The casts to double in kValues would hide a changed return type, so the types are pinned here at
// compile time.
static_assert(std::is_same_v<decltype(RemoteConfigManager::GetTimeOnTree()), int>);
static_assert(std::is_same_v<decltype(RemoteConfigManager::GetWolfSpeed()), float>);
static_assert(std::is_same_v<decltype(RemoteConfigManager::GetRabbitSpeed()), float>);
static_assert(std::is_same_v<decltype(RemoteConfigManager::EatTimeAnHour()), int>);
static_assert(std::is_same_v<decltype(RemoteConfigManager::GetAdsEnabled()), bool>);

// A value of the right type that differs from the default, for round trips.
json OtherValue(const Expected& e) {
    // A flag flips, a whole number grows by 7 (15 becomes 22) and a float by 0.25 (80 becomes
    // 80.25). The defaults plus 0.25 are exact in binary, so a round trip through float can be
    // compared with ==.
    switch (e.type) {
        case 'b': return e.builtInDefault == 0;
        // The cast keeps the JSON value an integer; adding to the double would make it a
        // floating-point number.
        case 'i': return static_cast<int>(e.builtInDefault) + 7;
        default: return e.builtInDefault + 0.25;
    }
}

// Keeps the log entries that contain "Remote", in the order they were logged, so tests can compare
// whole sequences. Both spellings in use, "RemoteConfig" and "Remote Config", match, as do the
// warnings about refused values.
std::vector<std::string> TuningLogLines() {
    std::vector<std::string> out;
    for (const auto& e : engine::Debug::Entries())
        if (e.text.find("Remote") != std::string::npos) out.push_back(e.text);
    return out;
}

class Tuning : public ::testing::Test {
protected:
    // The order matters in two places: old listeners go before the counting one is added, and the
    // log is cleared last so that nothing logged during set-up reaches the comparisons.
    void SetUp() override {
        PlayerPrefs::Open(":memory:");
        // Puts the held values at 0, not at their built-in defaults; those arrive with a local
        // read.
        RemoteConfigManager::ClearValues();
        RemoteConfigManager::LoadEvent.RemoveAllListeners();
        RemoteConfigManager::LoadEvent.AddListener([this] { ++loadEvents; });
        auto s = std::make_unique<engine::RemoteConfigScriptedService>();
        // The raw pointer is taken before the move, because s is empty afterwards. The service
        // instance owns the object from then on.
        service = s.get();
        engine::RemoteConfigService::SetInstance(std::move(s));
        engine::Debug::ClearEntries();
    }
    // The counting listener captures this, so it has to go before the fixture is destroyed;
    // LoadEvent is static and would otherwise keep a dangling pointer.
    void TearDown() override {
        RemoteConfigManager::LoadEvent.RemoveAllListeners();
        engine::RemoteConfigService::SetInstance(nullptr);
        PlayerPrefs::Close();
    }
    // One fetch, completed by the frame after it started.
    void Fetch(ConfigOrigin origin, json values) {
        service->QueueAnswer(origin, std::move(values));
        RemoteConfigManager::LoadFromServer();
        scene.StepFrames(2);
    }
    engine::Scene scene;
    // Not owned; usable while the service installed by SetUp() is still the instance.
    engine::RemoteConfigScriptedService* service = nullptr;
    // Counts raises of LoadEvent. A local read raises it too, so tests that count a fetch after
    // such a read set this back to 0 first.
    int loadEvents = 0;
};

}  // namespace

// Comparing the vectors checks order as well as content: the manager's table and the key list must
// follow the order of kValues.
TEST_F(Tuning, TableHoldsEveryValueButTheUnusedKey) {
    std::vector<std::string> keys;
    for (const auto& e : kValues) keys.push_back(e.key);
    std::vector<std::string> table;
    for (const auto& v : RemoteConfigManager::Table()) table.push_back(v.key);
    EXPECT_EQ(table, keys);
    std::vector<std::string> all = RemoteConfigKeys::All();
    // The size is checked while the extra key is still in the list; erasing it must then leave
    // exactly the table's keys.
    EXPECT_EQ(all.size(), keys.size() + 1);
    std::erase(all, "_starveDaysAmount");
    EXPECT_EQ(all, keys);
    EXPECT_EQ(RemoteConfigKeys::_dayLenght, "_dayLenght");
}

TEST_F(Tuning, FirstLocalReadGivesTheBuiltInDefaults) {
    for (const auto& e : kValues) {
        // Until something is read a value is 0, so a getter called before the first local read
        // gives neither a default nor a stored value.
        EXPECT_EQ(RemoteConfigManager::CurrentValue(e.key), 0) << e.key << " before any read";
        if (e.getter) {
            EXPECT_EQ(e.getter(), 0) << e.key;
        }
    }
    RemoteConfigManager::ReadLocalRemoteSettings();
    for (const auto& e : kValues) {
        EXPECT_EQ(RemoteConfigManager::CurrentValue(e.key), static_cast<float>(e.builtInDefault)) << e.key;
        if (e.getter) {
            EXPECT_EQ(e.getter(), e.builtInDefault) << e.key;
        }
    }
    EXPECT_EQ(loadEvents, 1);
    EXPECT_EQ(TuningLogLines(), std::vector<std::string>{"RemoteConfig get data from local prefs"});
    EXPECT_TRUE(PlayerPrefs::Entries().empty()) << "the local read writes nothing";
}

TEST_F(Tuning, LocalReadTakesEveryStoredValue) {
    for (const auto& e : kValues) {
        json v = OtherValue(e);
        if (e.type == 'b') PlayerPrefs::SetInt(e.key, v.get<bool>() ? 1 : 0);
        if (e.type == 'i') PlayerPrefs::SetInt(e.key, v.get<int>());
        if (e.type == 'f') PlayerPrefs::SetFloat(e.key, v.get<float>());
    }
    RemoteConfigManager::ReadLocalRemoteSettings();
    for (const auto& e : kValues)
        EXPECT_EQ(RemoteConfigManager::CurrentValue(e.key), OtherValue(e).get<float>()) << e.key;
    // The held int is 3 + 7; the getter returns it as a float.
    EXPECT_EQ(RemoteConfigManager::GetTimeOnOak(), 10.0f);
    EXPECT_EQ(RemoteConfigManager::GetAdsFrequency(), 17) << "follows the Android frequency";
}

// Reads two flags with opposite defaults, ads false and attribution true, so a fall-back to the
// default can be told from a fixed result.
TEST_F(Tuning, StoredBoolsReadTrueOnlyAsOne) {
    struct Case {
        const char* name;
        std::function<void()> store;
        bool ads, attribution;
    };
    const Case cases[] = {
        {"absent", [] {}, false, true},
        {"stored 1",
         [] {
             PlayerPrefs::SetInt("_isAdsEnabled", 1);
             PlayerPrefs::SetInt("_isAttributionEnable", 1);
         },
         true, true},
        {"stored 2",
         [] {
             // A stored 2 counts as false even for the flag that defaults to true, so it is not
             // treated as a missing entry.
             PlayerPrefs::SetInt("_isAdsEnabled", 2);
             PlayerPrefs::SetInt("_isAttributionEnable", 2);
         },
         false, false},
        {"stored 0",
         [] {
             PlayerPrefs::SetInt("_isAdsEnabled", 0);
             PlayerPrefs::SetInt("_isAttributionEnable", 0);
         },
         false, false},
        {"stored as a float",
         [] {
             // Each float is the opposite of its flag's default. Both flags still show the
             // default, so an entry of the wrong kind reads as if it were absent.
             PlayerPrefs::SetFloat("_isAdsEnabled", 1);
             PlayerPrefs::SetFloat("_isAttributionEnable", 0);
         },
         false, true},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        c.store();
        RemoteConfigManager::ReadLocalRemoteSettings();
        EXPECT_EQ(RemoteConfigManager::GetAdsEnabled(), c.ads) << c.name;
        EXPECT_EQ(RemoteConfigManager::GetAttributionEnable(), c.attribution) << c.name;
    }
}

TEST_F(Tuning, FetchedValuesAreStoredAndReadBackOffline) {
    json all = json::object();
    for (const auto& e : kValues) all[e.key] = OtherValue(e);
    // This value is held and stored as a float but read from an answer as a whole number. The 1.25
    // from OtherValue() would lose its fraction, so a whole number is sent for the round trip.
    all["_woodPerHour"] = 3;
    RemoteConfigManager::ReadLocalRemoteSettings();
    loadEvents = 0;
    engine::Debug::ClearEntries();
    Fetch(ConfigOrigin::Remote, all);
    EXPECT_EQ(loadEvents, 1);
    EXPECT_EQ(TuningLogLines(),
              (std::vector<std::string>{"Remote Config get data from server", "Remote Config save to file"}));

    // The next start is offline and reads what the fetch stored.
    RemoteConfigManager::ClearValues();
    // With the held values cleared to 0, whatever is read here must come from the store.
    RemoteConfigManager::ReadLocalRemoteSettings();
    for (const auto& e : kValues) {
        float expected = e.key == std::string("_woodPerHour") ? 3.0f : OtherValue(e).get<float>();
        EXPECT_EQ(RemoteConfigManager::CurrentValue(e.key), expected) << e.key;
        // Each value is stored in its own kind of entry.
        auto type = e.type == 'f' ? engine::PreferenceType::Float : engine::PreferenceType::Int;
        bool found = false;
        for (const auto& entry : PlayerPrefs::Entries())
            if (entry.key == e.key) found = entry.type == type;
        EXPECT_TRUE(found) << e.key;
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("_starveDaysAmount"));
    EXPECT_EQ(PlayerPrefs::Entries().size(), std::size(kValues));
}

// Sends Remote, Cached and Default answers over the same seeded store. Remote and Cached answers
// are applied key by key; a Default answer is ignored in favour of a local read, so its day length
// of 1 leaves 95 in place.
TEST_F(Tuning, FetchIsAppliedByItsOrigin) {
    struct Case {
        const char* name;
        ConfigOrigin origin;
        json values;
        // A fraction in the answer for _woodPerHour is cut off: 2.7 gives 2. The answer's numbers
        // for _dayLenght keep theirs, as 120.5 shows.
        float dayLenght, woodPerHour, wolfSpeed;
        // True can arrive as the JSON boolean or as the number 1; text and null are refused.
        bool ads;
        // The complete list in order. Warnings come in table order, not in the order of the
        // answer's keys, and precede the two lines that close a fetch.
        std::vector<std::string> log;
    };
    const std::vector<std::string> remoteLog = {"Remote Config get data from server", "Remote Config save to file"};
    const Case cases[] = {
        {"remote",
         ConfigOrigin::Remote,
         {{"_dayLenght", 120.5}, {"_woodPerHour", 2}, {"_wolfSpeed", 30}, {"_isAdsEnabled", true}},
         120.5f,
         2.0f,
         30.0f,
         true,
         remoteLog},
        {"cached is applied like remote",
         ConfigOrigin::Cached,
         {{"_dayLenght", 60}, {"_woodPerHour", 2.7}, {"_isAdsEnabled", 1}},
         60.0f,
         2.0f,
         11.0f,
         true,
         remoteLog},
        // A partial answer keeps what the store held: a missing day length must not become 0.
        {"absent keys keep the held value", ConfigOrigin::Remote, json::object(), 95.0f, 4.0f, 11.0f, false, remoteLog},
        // A value of the wrong type is refused with a warning (numbers as text included).
        {"values of the wrong type keep the held value",
         ConfigOrigin::Remote,
         {{"_dayLenght", "long"}, {"_wolfSpeed", json::array()}, {"_isAdsEnabled", "maybe"}, {"_woodPerHour", "3"}},
         95.0f,
         4.0f,
         11.0f,
         false,
         {"Remote Config: \"_isAdsEnabled\" is not a boolean (\"maybe\"); the value is kept",
          "Remote Config: \"_dayLenght\" is not a number (\"long\"); the value is kept",
          "Remote Config: \"_woodPerHour\" is not a whole number (\"3\"); the value is kept",
          "Remote Config: \"_wolfSpeed\" is not a whole number ([]); the value is kept",
          "Remote Config get data from server", "Remote Config save to file"}},
        {"out of range and null keep the held value",
         ConfigOrigin::Cached,
         {{"_wolfSpeed", 1e12}, {"_dayLenght", 1e300}, {"_isAdsEnabled", nullptr}, {"_woodPerHour", false}},
         95.0f,
         4.0f,
         11.0f,
         false,
         {"Remote Config: \"_isAdsEnabled\" is not a boolean (null); the value is kept",
          "Remote Config: \"_dayLenght\" is out of range (1e+300); the value is kept",
          "Remote Config: \"_woodPerHour\" is not a whole number (false); the value is kept",
          "Remote Config: \"_wolfSpeed\" is out of range (1000000000000.0); the value is kept",
          "Remote Config get data from server", "Remote Config save to file"}},
        {"default reads the local copy",
         ConfigOrigin::Default,
         {{"_dayLenght", 1}},
         95.0f,
         4.0f,
         11.0f,
         false,
         {"RemoteConfig get data from local prefs", "Remote Config get data from server",
          "Remote Config save to file"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // These seeds differ from the defaults 80, 1 and 25, so a kept value cannot be confused
        // with a fall-back to the default.
        PlayerPrefs::SetFloat("_dayLenght", 95);
        PlayerPrefs::SetFloat("_woodPerHour", 4);
        PlayerPrefs::SetInt("_wolfSpeed", 11);
        // Loads the seeds into the held values and returns the ads flag, which has no entry, to
        // its default of false after a case that set it.
        RemoteConfigManager::ReadLocalRemoteSettings();
        loadEvents = 0;
        engine::Debug::ClearEntries();

        Fetch(c.origin, c.values);
        // One raise even for the Default origin, although that path goes through a local read.
        EXPECT_EQ(loadEvents, 1);
        EXPECT_EQ(TuningLogLines(), c.log);
        EXPECT_EQ(RemoteConfigManager::GetDayLenght(), c.dayLenght);
        EXPECT_EQ(RemoteConfigManager::GetWoodPerHour(), c.woodPerHour);
        EXPECT_EQ(RemoteConfigManager::GetWolfSpeed(), c.wolfSpeed);
        EXPECT_EQ(RemoteConfigManager::GetAdsEnabled(), c.ads);
        EXPECT_EQ(RemoteConfigManager::GetStarveHoursAmount(), 36) << "untouched values stay";
        // The held value is written back after each fetch, including a value kept because the
        // answer's was refused.
        EXPECT_EQ(PlayerPrefs::GetFloat("_dayLenght"), c.dayLenght) << "stored";
        // The seeds hold no entry for this flag; the fall-back of -1 would show that the fetch had
        // not written one.
        EXPECT_EQ(PlayerPrefs::GetInt("_isAdsEnabled", -1), c.ads ? 1 : 0) << "bools stored as 1/0";
    }
}

TEST_F(Tuning, FetchCompletesOnALaterFrameAndRaisesOncePerFetch) {
    RemoteConfigManager::ReadLocalRemoteSettings();
    loadEvents = 0;
    service->QueueAnswer(ConfigOrigin::Remote, {{"_winDaysCount", 5}});
    RemoteConfigManager::LoadFromServer();
    EXPECT_EQ(service->fetchCount(), 1);
    EXPECT_EQ(loadEvents, 0) << "returns at once";
    EXPECT_EQ(RemoteConfigManager::GetWinDaysCount(), 28);
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    EXPECT_EQ(loadEvents, 1);
    EXPECT_EQ(RemoteConfigManager::GetWinDaysCount(), 5);
    EXPECT_EQ(service->lastUserAttributes(), json::object());
    EXPECT_EQ(service->lastAppAttributes(), json::object());

    // A second call fetches again but does not apply each answer twice.
    service->QueueAnswer(ConfigOrigin::Remote, {{"_winDaysCount", 6}});
    // If each call subscribed another completion handler, this answer would be applied twice and
    // the count would go from 1 to 3.
    RemoteConfigManager::LoadFromServer();
    scene.StepFrames(3);
    EXPECT_EQ(loadEvents, 2);
    EXPECT_EQ(RemoteConfigManager::GetWinDaysCount(), 6);
    scene.StepFrames(3);
    EXPECT_EQ(loadEvents, 2) << "nothing more without a fetch";
}

TEST_F(Tuning, ReachabilityComesFromTheService) {
    service->SetReachable(true);
    EXPECT_TRUE(RemoteConfigManager::IsInternetReachable());
    service->SetReachable(false);
    EXPECT_FALSE(RemoteConfigManager::IsInternetReachable());

    // With no address configured the game is offline; a fetch made anyway answers Default.
    engine::RemoteConfigService::SetInstance(nullptr);
    // The manager has to cope with having no service instance at all. From here on the service
    // pointer must not be used.
    EXPECT_FALSE(RemoteConfigManager::IsInternetReachable());
    // Differs from the default of 15, so the 40 read at the end proves that the store was
    // consulted.
    PlayerPrefs::SetInt("_startWood", 40);
    RemoteConfigManager::LoadFromServer();
    // Even without a service the completion waits for a later frame, so callers see the same order
    // of events as with one.
    EXPECT_EQ(loadEvents, 0);
    scene.StepFrames(2);
    EXPECT_EQ(loadEvents, 1);
    EXPECT_EQ(RemoteConfigManager::GetStartWood(), 40);
}

TEST_F(Tuning, ListenersRunInsideTheRaiseAfterTheValuesAreStored) {
    float seenStored = -1, seenHeld = -1;
    // The captured locals die with the test body, and the listener stays until TearDown(), so no
    // event may be raised in between.
    RemoteConfigManager::LoadEvent.AddListener([&] {
        // Seeing 0.5 in both places means a listener can rely on the store as well as on the
        // getters.
        seenStored = PlayerPrefs::GetFloat("_battleSpeed", -1);
        seenHeld = RemoteConfigManager::GetBattleSpeed();
    });
    Fetch(ConfigOrigin::Remote, {{"_battleSpeed", 0.5}});
    EXPECT_EQ(seenStored, 0.5f);
    EXPECT_EQ(seenHeld, 0.5f);
}

// Values the game cannot run on are refused with a warning. A stored one gives way to the
// default; an answer's leaves the value held before it (here a stored one, not the default).
TEST_F(Tuning, OutOfRangeValuesAreRefused) {
    struct Case {
        const char* key;
        double value;
        bool usable;
    };
    const Case cases[] = {
        {"_nightHour", 42, false},          {"_nightHour", -1, false},
        {"_nightHour", 24, true},           {"_morningHour", 30, false},
        {"_morningHour", -0.5, false},      {"_morningHour", 0, true},
        {"_animalsSpawnCount", 1e8, false}, {"_animalsSpawnCount", -3, false},
        {"_animalsSpawnCount", 200, true},  {"_campMaxLevel", 2147483647, false},
        {"_campMaxLevel", -1, false},       {"_campMaxLevel", 0, true},
        {"_campMaxLevel", 100, true},
    };
    // Usable values that differ from every built-in default, held when an answer comes.
    const std::map<std::string, double> held = {
        {"_nightHour", 21}, {"_morningHour", 7}, {"_animalsSpawnCount", 4}, {"_campMaxLevel", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        const bool isFloat = std::string(c.key) != "_animalsSpawnCount" && std::string(c.key) != "_campMaxLevel";
        auto store = [&](double v) {
            if (isFloat)
                PlayerPrefs::SetFloat(c.key, static_cast<float>(v));
            else
                PlayerPrefs::SetInt(c.key, static_cast<int>(v));
        };
        double builtIn = 0;
        for (const auto& e : kValues)
            if (std::string(e.key) == c.key) builtIn = e.builtInDefault;
        // Each case runs once as a stored value and once as an answer, because a refusal ends
        // differently: a stored night hour of 42 gives the default 20, an answered 42 leaves the
        // held 21.
        for (bool fromAnswer : {false, true}) {
            PlayerPrefs::DeleteAll();
            // A warning left from the previous pass could name the same key and satisfy the check
            // below.
            engine::Debug::ClearEntries();
            double expected = c.usable ? c.value : builtIn;
            if (fromAnswer) {
                // The held value is itself usable, so this first read logs no warning about the
                // key and the one checked later belongs to the answer.
                store(held.at(c.key));
                RemoteConfigManager::ReadLocalRemoteSettings();
                Fetch(ConfigOrigin::Remote, json{{c.key, isFloat ? json(c.value) : json(static_cast<int>(c.value))}});
                if (!c.usable) expected = held.at(c.key);
            } else {
                store(c.value);
                RemoteConfigManager::ReadLocalRemoteSettings();
            }
            EXPECT_EQ(RemoteConfigManager::CurrentValue(c.key), static_cast<float>(expected)) << fromAnswer;
            EXPECT_EQ(engine::Debug::Contains(engine::LogType::Warning, c.key), !c.usable) << fromAnswer;
            if (fromAnswer && !c.usable) {
                EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "the value is kept"));
            }
        }
    }
}
