#pragma once
// The remote configuration over HTTP: a fetch GETs a JSON object of values by key from the
// configured address on a worker thread; its completion is delivered on the main thread by
// Poll. A good answer (status 2xx, a JSON object) is origin Remote and is kept in the cache
// file; otherwise the cache file's answer is origin Cached, and with no usable cache the
// completion is origin Default with no values.
//
// Reachable means an address is configured; without one no request is ever made.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/RemoteConfigService.h"

namespace engine {

class RemoteConfigHttpService : public RemoteConfigService {
public:
    struct Options {
        long connectTimeoutSeconds = 5;
        long totalTimeoutSeconds = 15;
        std::size_t maxBodyBytes = 1 << 20;
    };

    // url: http or https only; cacheFile: where the last good answer is kept ("" keeps none).
    RemoteConfigHttpService(std::string url, std::string cacheFile);
    RemoteConfigHttpService(std::string url, std::string cacheFile, Options options);
    // Cancels a running request and waits for its thread.
    ~RemoteConfigHttpService() override;

    bool IsInternetReachable() const override { return !_url.empty(); }
    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;
    void Poll() override;

    // Blocks until every started request has finished (tests and shutdown); Poll delivers them.
    void WaitForRequests();
    int runningRequests() const;

private:
    struct Result {
        ConfigOrigin origin;
        ConfigRequestStatus status;
        std::optional<RemoteConfig> values;
    };
    Result Fetch();
    std::optional<nlohmann::json> ReadCache() const;
    void WriteCache(const nlohmann::json& values) const;

    std::string _url;
    std::string _cacheFile;
    Options _options;
    std::atomic<bool> _cancel{false};
    mutable std::mutex _mutex;
    std::vector<Result> _finished;
    std::vector<std::thread> _workers;
    int _running = 0;
};

}  // namespace engine
