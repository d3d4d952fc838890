/*
 * Parses a localization table strictly in shape but leniently in content: a wrong type throws,
 * while an absent or null member becomes empty text. One faulty phrase fails the whole table, as
 * no partial result is returned.
 */
#include "game/core/LocalizationData.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {
// A member left out of a phrase reads as empty, as the record's default.
std::string Member(const nlohmann::json& phrase, const char* name) {
    auto it = phrase.find(name);
    if (it == phrase.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string("phrase member \"") + name + "\" is not a text");
    return it->get<std::string>();
}
}  // namespace

LocalizationData LocalizationData::FromJson(const std::string& text) {
    // With exceptions switched off, bad syntax yields a discarded value, which the next check
    // catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("localization table is not a JSON object");
    auto phrases = doc.find("phrases");
    if (phrases == doc.end() || !phrases->is_array())
        throw std::runtime_error("localization table has no \"phrases\" array");
    LocalizationData data;
    for (const auto& p : *phrases) {
        if (!p.is_object()) throw std::runtime_error("localization phrase is not an object");
        // The order must match the field order of LocalizationItem, as the values are assigned by
        // position.
        data.phrases.push_back({Member(p, "key"), Member(p, "english"), Member(p, "russian"), Member(p, "deutsche"),
                                Member(p, "francais"), Member(p, "espanol"), Member(p, "italiano")});
    }
    return data;
}
