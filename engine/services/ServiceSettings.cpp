/*
 * Turns a JSON text into string lookups: input that is not an object becomes an empty one, and a
 * value that is absent or not a text reads as "". Shipped builds one instance on first use and
 * hands out the same reference afterwards, so later changes to the file are not seen.
 */
#include "engine/services/ServiceSettings.h"

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/storage/Resources.h"

namespace engine {

ServiceSettings ServiceSettings::FromText(const std::string& text) {
    ServiceSettings s;
    // The false argument turns exceptions off: a syntax error yields a discarded value, which
    // is_object() rejects.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object()) {
        s._values = std::move(doc);
    } else {
        Debug::LogWarning(std::string("Service settings: \"") + kFileName +
                          "\" is not a JSON object; every service setting is empty");
    }
    return s;
}

const ServiceSettings& ServiceSettings::Shipped() {
    static const ServiceSettings shipped = [] {
        auto text = Resources::LoadText(kFileName);
        if (!text) {
            Debug::LogWarning(std::string("Service settings: no \"") + kFileName +
                              "\" ships; every service setting is empty");
            return ServiceSettings{};
        }
        return FromText(*text);
    }();
    return shipped;
}

std::string ServiceSettings::Get(const std::string& key) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string ServiceSettings::RemoteConfigUrl(const std::optional<std::string>& commandLine) const {
    // Presence decides, not content: an override that is given but empty still hides the file's
    // address.
    if (commandLine) return *commandLine;
    if (const char* v = std::getenv(kRemoteConfigUrlVariable)) return v;
    return Get(kRemoteConfigUrlKey);
}

}  // namespace engine
