#pragma once
// The settings of the outside services, shipped as "settings.json" in assets/: the address of
// the tuning server, the analytics tokens, the ad network's keys and unit ids and the links the
// game opens. Texts by key; an absent key, a value that is not a text, a missing or broken file
// all read as "" (a broken file is reported once in the log).
//
// The tuning server's address can be overridden: the command line's --remote-config first,
// then the environment variable FENWATCH_REMOTE_CONFIG_URL, then the file. Empty: offline.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class ServiceSettings {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kRemoteConfigUrlKey = "remoteConfigUrl";
    static constexpr const char* kRemoteConfigUrlVariable = "FENWATCH_REMOTE_CONFIG_URL";

    // The shipped file, read on first use.
    static const ServiceSettings& Shipped();
    // Settings from a text (tests); the text of the file is read the same way.
    static ServiceSettings FromText(const std::string& text);

    std::string Get(const std::string& key) const;
    // The address in use: `commandLine` when given, else the variable when set, else the file.
    std::string RemoteConfigUrl(const std::optional<std::string>& commandLine = std::nullopt) const;

private:
    nlohmann::json _values = nlohmann::json::object();
};

}  // namespace engine
