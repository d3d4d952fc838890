/*
 * Checks how the localization manager picks a language and fills its phrase table. A test builds
 * small JSON tables, puts a fake device language in place, and creates the manager inside a scene
 * load so that it wakes with its tables set. The language index lives in the preferences and
 * outranks the device once stored. The last test reads the shipped tables through the same parser
 * and column lookup.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/core/BaseKey.h"
#include "game/core/LocalizationData.h"
#include "game/core/LocalizationManager.h"

using engine::PlayerPrefs;

namespace {

// Makes one table row as JSON text. Each value carries its language prefix, so a looked-up phrase
// tells which column it came from: "de-hello" can only be the German one. The suffix goes into the
// English value alone and marks a repeated row.
std::string Phrase(const std::string& key, const std::string& suffix = "") {
    nlohmann::json p = {{"key", key},
                        {"english", "en-" + key + suffix},
                        {"russian", "ru-" + key},
                        {"deutsche", "de-" + key},
                        {"francais", "fr-" + key},
                        {"espanol", "es-" + key},
                        {"italiano", "it-" + key}};
    return p.dump();
}
// Joins rows that are already JSON text; they are inserted as they are, without escaping.
std::string Table(std::initializer_list<std::string> phrases) {
    std::string out = R"({"phrases":[)";
    bool first = true;
    for (auto& p : phrases) {
        if (!first) out += ",";
        out += p;
        first = false;
    }
    return out + "]}";
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Open(":memory:");
        PlayerPrefs::DeleteAll();
        // deviceLanguage is static and shared by the tests, so the real one is kept here and put
        // back in teardown.
        saved = LocalizationManager::deviceLanguage;
        engine::Debug::ClearEntries();
    }
    void TearDown() override { LocalizationManager::deviceLanguage = saved; }

    // Creates the manager as a scene load would: the tables are set before it wakes.
    LocalizationManager* Create(const std::string& device, std::optional<std::string> common,
                                std::optional<std::string> game = std::nullopt,
                                std::optional<std::string> dialog = std::nullopt) {
        // Captures a copy of the string, because the function stays installed after this call has
        // returned.
        LocalizationManager::deviceLanguage = [device] { return device; };
        scene.BeginLoad();
        auto* lm = scene.CreateObject("Localization")->AddComponent<LocalizationManager>();
        lm->common_localization = std::move(common);
        lm->game_localization = std::move(game);
        lm->dialog_localization = std::move(dialog);
        scene.EndLoad();
        return lm;
    }

    engine::Scene scene;
    std::function<std::string()> saved;
};

TEST_F(LocalizationTest, FirstCreationStoresTheDeviceLanguageAndReadsItsColumn) {
    // index is the stored language column and locale the manager's answer, and the two do not map
    // one to one: Italian and Spanish have columns of their own (5 and 4) but report the locale
    // "en".
    struct Case {
        std::string device;
        int index;
        std::string phrase;
        std::string locale;
    };
    // Region, encoding and further languages after the first code do not matter: "it_IT.UTF-8"
    // gives 5 and "fr:en" gives 3. A language without a column, such as "pt_BR", falls back to 0,
    // English.
    const Case cases[] = {
        {"it_IT.UTF-8", 5, "it-hello", "en"}, {"pt_BR", 0, "en-hello", "en"}, {"ru", 1, "ru-hello", "ru"},
        {"de-AT", 2, "de-hello", "de"},       {"fr:en", 3, "fr-hello", "fr"}, {"es_ES", 4, "es-hello", "en"},
        {"C", 0, "en-hello", "en"},           {"", 0, "en-hello", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // Without this the index stored by the previous case would win over the new device
        // language.
        PlayerPrefs::DeleteAll();
        auto* lm = Create(c.device, Table({Phrase("hello")}));
        EXPECT_EQ(PlayerPrefs::GetInt(BaseKey::_Language, -1), c.index);
        EXPECT_EQ(PlayerPrefs::GetInt("_LanguageN", -1), 6);
        EXPECT_EQ(lm->GetPhrase("hello"), c.phrase);
        EXPECT_EQ(lm->GetLocale(), c.locale);
    }
}

TEST_F(LocalizationTest, StoredIndexWinsOverTheDeviceAndUnknownIndexReadsEnglish) {
    PlayerPrefs::SetInt(BaseKey::_Language, 2);
    auto* lm = Create("fr_FR", Table({Phrase("hello")}));
    EXPECT_EQ(lm->GetPhrase("hello"), "de-hello");
    EXPECT_EQ(PlayerPrefs::GetInt(BaseKey::_Language), 2);
    // First creation writes this key, so its absence shows that a stored index skips the device
    // detection.
    EXPECT_FALSE(PlayerPrefs::HasKey("_LanguageN"));

    // The columns run from 0 to 5, so 7 has none; neither the device's Russian nor an error
    // results, but English.
    PlayerPrefs::SetInt(BaseKey::_Language, 7);
    auto* other = Create("ru", Table({Phrase("hello")}));
    EXPECT_EQ(other->GetPhrase("hello"), "en-hello");
    EXPECT_EQ(other->GetLocale(), "en");
}

TEST_F(LocalizationTest, MissingKeyGivesTheNotFoundText) {
    auto* lm = Create("en", Table({Phrase("hello")}));
    EXPECT_EQ(lm->GetPhrase("nothing"), "Localized text not found");
}

TEST_F(LocalizationTest, TablesLoadInOrderAndADuplicateKeyStopsTheLoad) {
    // The game table repeats "b": its rows before it stay, its later rows and the dialog table
    // are not loaded, and the failure is logged.
    auto* lm = Create("en", Table({Phrase("a"), Phrase("b")}), Table({Phrase("c"), Phrase("b", "-again"), Phrase("d")}),
                      Table({Phrase("e")}));
    EXPECT_EQ(lm->GetPhrase("a"), "en-a");
    // The first row wins: the repeated one would have read "en-b-again".
    EXPECT_EQ(lm->GetPhrase("b"), "en-b");
    EXPECT_EQ(lm->GetPhrase("c"), "en-c");
    EXPECT_EQ(lm->GetPhrase("d"), lm->missingTextString);
    EXPECT_EQ(lm->GetPhrase("e"), lm->missingTextString);
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Exception, "\"b\""));
}

TEST_F(LocalizationTest, MalformedTablesFailAndUnsetTablesAreSkipped) {
    // Covers text that is not JSON, a wrong top level, a missing list, a list of the wrong type
    // and a row that is no object.
    for (std::string bad : {"", "[]", "{}", R"({"phrases": 3})", R"({"phrases":[1]})", "not json"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(LocalizationData::FromJson(bad), std::runtime_error);
    }
    // A table that is set but malformed ends the load, so the good dialog table after it is not
    // read. An unset one, as below, is passed over.
    auto* lm = Create("en", std::nullopt, "{}", Table({Phrase("later")}));
    EXPECT_EQ(lm->GetPhrase("later"), lm->missingTextString);

    auto* skipped = Create("en", std::nullopt, std::nullopt, Table({Phrase("only")}));
    EXPECT_EQ(skipped->GetPhrase("only"), "en-only");
}

TEST(LocalizationTables, ShippedTablesHaveUniqueKeysAndEveryLanguage) {
    // One set for the three tables, since a key repeated across tables stops the load just like
    // one repeated within a table.
    std::set<std::string> keys;
    for (const char* name : {"localization/common.json", "localization/game.json", "localization/dialog.json"}) {
        SCOPED_TRACE(name);
        auto text = engine::Resources::LoadText(name);
        ASSERT_TRUE(text.has_value());
        auto data = LocalizationData::FromJson(*text);
        EXPECT_FALSE(data.phrases.empty());
        for (const auto& p : data.phrases) {
            EXPECT_TRUE(keys.insert(p.key).second) << p.key;
            for (int i = 0; i < 6; ++i) EXPECT_FALSE(LocalizationManager::Column(p, i).empty()) << p.key << " " << i;
        }
    }
}

}  // namespace
