/*
 * Chooses a language index on the first run, stores it in PlayerPrefs, and fills one key-to-text
 * map from up to four tables in that language. Lookups then read only the map, so a changed
 * language shows in GetPhrase after another Load, whereas GetLocale reads the stored index on each
 * call.
 */
#include "game/core/LocalizationManager.h"

#include <cctype>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/BaseKey.h"
#include "game/core/LocalizationData.h"

using engine::PlayerPrefs;

namespace {
std::string ProcessLanguage() {
    // The first variable that is set and not empty wins, so LANGUAGE overrides LANG.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "en";
}

constexpr int kLanguageCount = 6;
}  // namespace

std::function<std::string()> LocalizationManager::deviceLanguage = ProcessLanguage;

void LocalizationManager::Awake() {
    SetGameManagerLink();
    try {
        Load();
    } catch (const std::exception& e) {
        // What loaded before the faulty row stays usable.
        engine::Debug::LogException(std::string("[Localization] ") + e.what());
    }
}

void LocalizationManager::Load() {
    // A stored language is kept, so the device language counts only while the key is absent.
    if (!PlayerPrefs::HasKey(BaseKey::_Language)) {
        SetLanguageToSystem();
        PlayerPrefs::SetInt(std::string(BaseKey::_Language) + "N", kLanguageCount);
    }
    // Without this a second Load would throw on its first repeated key.
    localizedText.clear();
    for (const auto* table : {&common_localization, &game_localization, &dialog_localization, &profile_localization})
        if (table->has_value()) LoadContent(**table);
}

void LocalizationManager::SetLanguageToSystem() {
    // Calling an empty std::function would throw, hence the fallback to English.
    std::string code = deviceLanguage ? deviceLanguage() : std::string("en");
    PlayerPrefs::SetInt(BaseKey::_Language, LanguageIndexOf(code));
}

void LocalizationManager::LoadContent(const std::string& content) {
    LocalizationData data = LocalizationData::FromJson(content);
    for (const auto& item : data.phrases) {
        // The index is read per row, as the stored value may change between tables.
        int index = PlayerPrefs::GetInt(BaseKey::_Language, 0);
        // emplace leaves an existing entry untouched, so the first text of a duplicate key stays.
        // The throw ends the whole Load: later rows and tables are not read.
        if (!localizedText.emplace(item.key, Column(item, index)).second)
            throw std::runtime_error("localization key \"" + item.key + "\" is already loaded");
    }
}

const std::string& LocalizationManager::GetPhrase(const std::string& key) const {
    auto it = localizedText.find(key);
    // The result is a reference into the map or to the fallback member; a new Load invalidates the
    // former, so copy a text that must outlive it.
    return it == localizedText.end() ? missingTextString : it->second;
}

std::string LocalizationManager::GetLocale() const {
    switch (PlayerPrefs::GetInt(BaseKey::_Language, 0)) {
        case 1: return "ru";
        case 2: return "de";
        case 3: return "fr";
        default: return "en";  // Spanish and Italian tables exist, their locale codes do not
    }
}

int LocalizationManager::LanguageIndexOf(const std::string& code) {
    // "de_DE.UTF-8", "fr:en", "it-IT" all start with the two-letter language code.
    std::string lang = code.substr(0, code.find_first_of("_.-:@"));
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (auto& ch : lang) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lang == "ru") return 1;
    if (lang == "de") return 2;
    if (lang == "fr") return 3;
    if (lang == "es") return 4;
    if (lang == "it") return 5;
    // Other codes fall back to English: "pt_BR" is cut to "pt", matches nothing and gives 0.
    return 0;
}

// The numbering must agree with LanguageIndexOf: "de_DE" gives 2, which selects deutsche here.
// Index 0 and unknown stored values select English.
const std::string& LocalizationManager::Column(const LocalizationItem& item, int languageIndex) {
    switch (languageIndex) {
        case 1: return item.russian;
        case 2: return item.deutsche;
        case 3: return item.francais;
        case 4: return item.espanol;
        case 5: return item.italiano;
        default: return item.english;
    }
}
