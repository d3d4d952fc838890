#pragma once
// The remote configuration over HTTP: a fetch GETs a JSON object of values by key from the
// configured address on a worker thread; its completion is delivered on the main thread by
// Poll. A good answer (status 2xx, a JSON object) is origin Remote and is kept in the cache
// file; otherwise the cache file's answer is origin Cached, and with no usable cache the
// completion is origin Default with no values.
//
// Reachable means an address is configured and its host accepts a connection within a short
// time; without an address no request is ever made. Every limit is a failed fetch, never a
// partial answer: a connection or a whole answer slower than its limit, a body over the size
// limit. The whole-answer limit stays below the GameManager's wait for the fetch.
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
        long connectTimeoutMs = 2000;
        long totalTimeoutMs = 4000;
        std::size_t maxBodyBytes = 1 << 20;
        long reachableTimeoutMs = 1500;
    };

    // url: http or https only; cacheFile: where the last good answer is kept ("" keeps none).
    RemoteConfigHttpService(std::string url, std::string cacheFile);
    RemoteConfigHttpService(std::string url, std::string cacheFile, Options options);
    // Cancels a running request and waits for its thread.
    ~RemoteConfigHttpService() override;

    // Connects to the host (and only connects); blocks for at most reachableTimeoutMs.
    bool IsInternetReachable() const override;
    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;
    void Poll() override;

    // Blocks until every started request has finished (tests and shutdown); Poll delivers them.
    void WaitForRequests();
    int runningRequests() const;
    // Fetches started so far.
    int fetchCount() const;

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
    int _fetches = 0;
};

}  // namespace engine
