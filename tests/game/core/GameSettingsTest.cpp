#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/core/Object.h"
#include "game/core/GameSettings.h"
#include "game/core/StartupFixture.h"

using engine::PlayerPrefs;

namespace {
class GameSettingsTest : public StartupFixture {};

struct ReadCase {
    std::optional<int> stored;
    bool fallback;
    bool expected;
};
}  // namespace

// Nothing stored gives the default and stores nothing; only a stored 1 reads as on.
TEST_F(GameSettingsTest, ValueReadsTheStoreWithTheDefaultAsFallback) {
    const ReadCase cases[] = {
        {std::nullopt, true, true}, {std::nullopt, false, false}, {1, false, true}, {0, true, false}, {2, true, false},
        {-1, true, false},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("MUSIC", *c.stored);
        SettingItem item(SettingItemType::MUSIC, "Music", c.fallback);
        EXPECT_EQ(item.Value(), c.expected) << "stored " << c.stored.value_or(999) << " default " << c.fallback;
        EXPECT_EQ(PlayerPrefs::HasKey("MUSIC"), c.stored.has_value());
    }
}

// The scene's list: six items, one per switch, each under its member name; the chain reads them
// all and logs each, and a change is seen by the very next reader.
TEST_F(GameSettingsTest, SceneSettingsAreReadAtStartAndChangesShowAtOnce) {
    PlayerPrefs::SetInt("isFirstRun", 0);
    PlayerPrefs::SetInt("BEEP", 0);
    Start();
    GameSettings& settings = *gm().settings;
    std::set<SettingItemType> types;
    for (auto& item : settings.GetOptionList()) {
        types.insert(item.GetItemType());
        EXPECT_FALSE(item.GetCaption().empty());
    }
    EXPECT_EQ(types.size(), 6u);
    EXPECT_EQ(settings.GetOptionList().size(), 6u);
    SettingItem* beep = settings.GetItemByType(SettingItemType::BEEP);
    ASSERT_NE(beep, nullptr);
    EXPECT_TRUE(engine::Debug::Contains("Get for " + beep->GetCaption() + " value False"));
    SettingItem* sound = settings.GetItemByType(SettingItemType::SOUND);
    EXPECT_TRUE(engine::Debug::Contains("Get for " + sound->GetCaption() + " value True"));

    const std::pair<SettingItemType, const char*> keys[] = {
        {SettingItemType::PATHLINE, "PATHLINE"},
        {SettingItemType::PATHINFOPOINT, "PATHINFOPOINT"},
        {SettingItemType::PATHINFOPANEL, "PATHINFOPANEL"},
        {SettingItemType::SOUND, "SOUND"},
        {SettingItemType::MUSIC, "MUSIC"},
        {SettingItemType::BEEP, "BEEP"},
    };
    for (auto [type, key] : keys) {
        settings.GetItemByType(type)->Value(false);
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
        EXPECT_FALSE(settings.GetBoolValue(type)) << key;
        PlayerPrefs::SetInt(key, 1);  // a change made elsewhere is read anew
        EXPECT_TRUE(settings.GetBoolValue(type)) << key;
    }
}

TEST_F(GameSettingsTest, DuplicateItemsShareTheKeyAndTheFirstIsFound) {
    GameSettings settings;
    settings._settins = {{SettingItemType::SOUND, "first", true}, {SettingItemType::SOUND, "second", false}};
    EXPECT_EQ(settings.GetItemByType(SettingItemType::SOUND)->GetCaption(), "first");
    settings._settins[1].Value(false);
    EXPECT_FALSE(settings.GetBoolValue(SettingItemType::SOUND));
    settings._settins[0].Value(true);
    EXPECT_TRUE(settings._settins[1].Value());
}

// A switch without an item is a scene fault: the reader fails like a missing link does.
TEST_F(GameSettingsTest, MissingItemFailsTheReader) {
    GameSettings settings;
    settings._settins = {{SettingItemType::SOUND, "Sound", true}};
    EXPECT_EQ(settings.GetItemByType(SettingItemType::BEEP), nullptr);
    EXPECT_THROW(settings.GetBoolValue(SettingItemType::BEEP), engine::NullReference);
}
