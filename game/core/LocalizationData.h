#pragma once
// One phrase of a localization table in every language, and one table. The table's text is a
// JSON object whose "phrases" array holds objects with the members of LocalizationItem.
#include <string>
#include <vector>

struct LocalizationItem {
    std::string key;
    std::string english;
    std::string russian;
    std::string deutsche;
    std::string francais;
    std::string espanol;
    std::string italiano;
};

struct LocalizationData {
    std::vector<LocalizationItem> phrases;

    // Throws std::runtime_error when the text is not such an object or has no "phrases" array.
    static LocalizationData FromJson(const std::string& text);
};
