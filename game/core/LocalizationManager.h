#pragma once
// Chooses the player's language once per installation (from the device language) and loads the
// shipped phrase tables into one dictionary for that language. Built by the interface builder;
// it loads when it is created. No game text is read from it during play.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "game/core/GameComponent.h"

struct LocalizationItem;

class LocalizationManager : public GameComponent {
public:
    // Table texts set by the scene; an unset one is skipped. The error table is never loaded.
    std::optional<std::string> common_localization;
    std::optional<std::string> game_localization;
    std::optional<std::string> dialog_localization;
    std::optional<std::string> error_localization;
    std::optional<std::string> profile_localization;

    std::unordered_map<std::string, std::string> localizedText;
    const std::string missingTextString = "Localized text not found";

    // The device language as a code ("en", "it", "pt_BR" ...). Defaults to the process locale
    // (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); tests replace it.
    static std::function<std::string()> deviceLanguage;

    void Awake() override;

    // Rebuilds the dictionary; a failing table stops the load and reaches the caller.
    void Load();
    void SetLanguageToSystem();
    void LoadContent(const std::string& content);
    const std::string& GetPhrase(const std::string& key) const;
    std::string GetLocale() const;

    // Index of a language code: English 0, Russian 1, German 2, French 3, Spanish 4,
    // Italian 5, anything else 0.
    static int LanguageIndexOf(const std::string& code);
    // The phrase's text in the column of a language index.
    static const std::string& Column(const LocalizationItem& item, int languageIndex);
};
