/*
 * Tests how service settings are read from JSON text and which source wins for the remote
 * configuration address. Broken text and values of the wrong type read as empty instead of
 * failing. The first test changes the process environment and the second the shared debug log, so
 * both put back what they switched.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/Debug.h"
#include "engine/services/ServiceSettings.h"

using engine::ServiceSettings;

// The tuning server's address: the option, else the variable, else the file.
TEST(ServiceSettings, AddressComesFromTheOptionThenTheVariableThenTheFile) {
    auto s = ServiceSettings::FromText(R"({"remoteConfigUrl":"https://file.example/t.json","privacyUrl":"https://p"})");
    // The variable may be set where the tests run, and it would win over the file.
    unsetenv(ServiceSettings::kRemoteConfigUrlVariable);
    EXPECT_EQ(s.RemoteConfigUrl(), "https://file.example/t.json");
    setenv(ServiceSettings::kRemoteConfigUrlVariable, "http://127.0.0.1:1/v", 1);
    EXPECT_EQ(s.RemoteConfigUrl(), "http://127.0.0.1:1/v");
    // The variable is still set here, so this shows the option winning over it.
    EXPECT_EQ(s.RemoteConfigUrl(std::string("http://127.0.0.1:2/o")), "http://127.0.0.1:2/o");
    EXPECT_EQ(s.RemoteConfigUrl(std::string("")), "") << "an empty option starts offline";
    setenv(ServiceSettings::kRemoteConfigUrlVariable, "", 1);
    EXPECT_EQ(s.RemoteConfigUrl(), "") << "a variable set empty starts offline too";
    unsetenv(ServiceSettings::kRemoteConfigUrlVariable);
    EXPECT_EQ(s.Get("privacyUrl"), "https://p");
}

TEST(ServiceSettings, BrokenOrOddSettingsReadAsEmpty) {
    engine::Debug::SetConsole(false);
    // Old entries are dropped so that the warning found below comes from this test.
    engine::Debug::ClearEntries();
    auto broken = ServiceSettings::FromText("{\"remoteConfigUrl\":");
    EXPECT_EQ(broken.Get("remoteConfigUrl"), "");
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "not a JSON object"));
    // Valid JSON, but neither a number nor null is text, so both read like an absent key.
    auto odd = ServiceSettings::FromText(R"({"remoteConfigUrl":42,"attributionToken":null})");
    EXPECT_EQ(odd.Get("remoteConfigUrl"), "");
    EXPECT_EQ(odd.Get("attributionToken"), "");
    EXPECT_EQ(odd.Get("absent"), "");
    engine::Debug::SetConsole(true);
}

// The shipped file ships offline, with every token, key, unit id and link the game reads.
TEST(ServiceSettings, ShippedFileIsOfflineAndComplete) {
    const auto& shipped = ServiceSettings::Shipped();
    EXPECT_EQ(shipped.Get("remoteConfigUrl"), "");
    for (const char* key :
         {"economyAndroidToken", "attributionToken", "sessionStartEventToken", "adSdkKeyAndroid", "rewardedUnitAndroid",
          "bannerUnitAndroid", "reviewUrlAndroid", "otherGamesUrlAndroid", "privacyUrl", "socialUrl"})
        EXPECT_FALSE(shipped.Get(key).empty()) << key;
}
