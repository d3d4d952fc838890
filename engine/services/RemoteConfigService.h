#pragma once
// The remote-configuration service the game's tuning values come from: an internet
// reachability test, a fetch that returns at once and completes later on the main thread with
// the origin of the answer (Default: nothing fresh or cached; Cached: kept from an earlier
// fetch; Remote: fresh), and the current configuration read by key with typed getters.
//
// One service is current (Instance). The default one has no address configured: it answers
// "not reachable", and a fetch made anyway completes on the next frame with origin Default.
// Completions are delivered from Poll, which the scene runs once per frame once AttachTo was
// called for it (RemoteConfigManager::LoadFromServer does so for the current scene).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Scene;

enum class ConfigOrigin : int { Default = 0, Cached = 1, Remote = 2 };
enum class ConfigRequestStatus : int { None = 0, Failed = 1, Success = 2, Pending = 3 };

const char* ConfigOriginName(ConfigOrigin origin);

// A configuration: a JSON object of values by key. A getter returns its default when the key
// is absent or holds a value that cannot be read as that type.
class RemoteConfig {
public:
    RemoteConfig() = default;
    // Anything but an object reads as an empty configuration.
    explicit RemoteConfig(nlohmann::json values);

    bool HasKey(const std::string& key) const;
    // true/false, a number (non-zero is true) or the texts "true"/"false" in any case.
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    // A whole number in range; a fractional number is cut towards zero; a numeric text is parsed.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    const nlohmann::json& values() const { return _values; }

private:
    const nlohmann::json* Find(const std::string& key) const;
    // A number, or a text that reads as one.
    static bool ReadNumber(const nlohmann::json* v, double& d);
    nlohmann::json _values = nlohmann::json::object();
};

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    ConfigRequestStatus status = ConfigRequestStatus::None;
};

class RemoteConfigService {
public:
    using FetchCompleted = std::function<void(const ConfigResponse&)>;

    RemoteConfigService();
    virtual ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    static RemoteConfigService& Instance();
    // Makes service the current one; nullptr restores the default (unreachable) service.
    static void SetInstance(std::unique_ptr<RemoteConfigService> service);
    // The service for an address: the HTTP one, or the unreachable default when url is empty.
    // cacheFile keeps the last good answer for offline starts.
    static std::unique_ptr<RemoteConfigService> Create(const std::string& url, const std::string& cacheFile);
    // Runs Poll of the current service once per frame of scene (input phase); once per scene.
    static void AttachTo(Scene& scene);

    virtual bool IsInternetReachable() const = 0;
    // Starts one fetch and returns at once; its completion reaches the listeners from Poll.
    virtual void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) = 0;
    // Delivers the fetches that have finished. Main thread only.
    virtual void Poll() = 0;

    // Listeners run in subscription order, after config() holds the fetched values.
    void AddFetchCompletedListener(FetchCompleted listener);
    const RemoteConfig& config() const { return _config; }
    // Tells services apart even when one is created where an old one lived.
    std::uint64_t serial() const { return _serial; }

protected:
    // Sets the configuration (when the answer carries one) and runs the listeners.
    void Complete(const ConfigResponse& response, const RemoteConfig* values);

private:
    RemoteConfig _config;
    std::vector<FetchCompleted> _listeners;
    std::uint64_t _serial;
};

// No address configured: never reachable; a fetch completes with origin Default.
class OfflineRemoteConfigService : public RemoteConfigService {
public:
    bool IsInternetReachable() const override { return false; }
    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;
    void Poll() override;

private:
    int _pending = 0;
};

}  // namespace engine
