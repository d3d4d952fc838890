/*
 * Runs each fetch on its own thread and hands the outcome to whoever calls Poll. A worker calls
 * Fetch without holding the lock, then stores a Result, which Poll takes out and passes to
 * Complete. One mutex guards the worker list, the results and the two counters; the cancel flag is
 * atomic because the destructor sets it while workers may be using it. Fetch tries the network
 * first and the cache second, so a failed request still yields a Result and its listeners still
 * hear of it.
 */
#include "engine/services/RemoteConfigHttpService.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/services/FetchHelper.h"
#include "engine/services/RemoteConfigParser.h"
#include "engine/services/ServiceFiles.h"

namespace engine {
namespace fs = std::filesystem;

RemoteConfigHttpService::RemoteConfigHttpService(std::string url, std::string cacheFile)
    : RemoteConfigHttpService(std::move(url), std::move(cacheFile), Options{}) {}

RemoteConfigHttpService::RemoteConfigHttpService(std::string url, std::string cacheFile, Options options)
    : _url(std::move(url)), _cacheFile(std::move(cacheFile)), _options(options) {}

RemoteConfigHttpService::~RemoteConfigHttpService() {
    // Set before the join, so a request in progress can stop early. The join itself is required:
    // the workers use this object's members, which must outlive them.
    _cancel = true;
    WaitForRequests();
}

void RemoteConfigHttpService::FetchConfigs(const nlohmann::json&, const nlohmann::json&) {
    std::lock_guard lock(_mutex);
    ++_running;
    ++_fetches;
    _workers.emplace_back([this] {
        Result r = Fetch();
        std::lock_guard inner(_mutex);
        // The result is stored and the count lowered under one lock, so whoever sees _running at 0
        // also finds every result in _finished.
        _finished.push_back(std::move(r));
        --_running;
    });
}

void RemoteConfigHttpService::WaitForRequests() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(_mutex);
        // Only the swap is done under the lock. A worker needs the same mutex to store its result,
        // so joining while holding it would deadlock.
        workers.swap(_workers);
    }
    for (auto& t : workers) t.join();
}

int RemoteConfigHttpService::runningRequests() const {
    std::lock_guard lock(_mutex);
    return _running;
}

int RemoteConfigHttpService::fetchCount() const {
    std::lock_guard lock(_mutex);
    return _fetches;
}

void RemoteConfigHttpService::Poll() {
    std::vector<Result> done;
    {
        std::lock_guard lock(_mutex);
        done.swap(_finished);
        // Threads whose result is in have ended their work; join them here.
        if (_running == 0) {
            // Joining under the lock is possible here only because _running is 0: each worker has
            // already left its locked section and needs the mutex no more.
            for (auto& t : _workers) t.join();
            _workers.clear();
        }
    }
    for (auto& r : done) {
        Debug::Log(std::string("Remote configuration fetched, origin ") + ConfigOriginName(r.origin));
        // Called with the lock released, so a listener may start another fetch, which takes the
        // same non-recursive mutex. Without values the pointer is null and the previous
        // configuration stays.
        Complete({r.origin, r.status}, r.values ? &*r.values : nullptr);
    }
}

RemoteConfigHttpService::Result RemoteConfigHttpService::Fetch() {
    std::string failure;
    if (_url.empty()) {
        failure = "no address configured";
    } else {
        auto answer =
            FetchHelper::Get(_url, _options.connectTimeoutMs, _options.totalTimeoutMs, _options.maxBodyBytes, _cancel);
        if (answer.tooLarge) {
            failure = "answer larger than " + std::to_string(_options.maxBodyBytes) + " bytes";
        } else if (!answer.ok) {
            failure = answer.failure;
        } else if (answer.status < 200 || answer.status >= 300) {
            // A 304 or a 404 ends here. A 204 passes this test, but its empty body is then refused
            // by the parser.
            failure = "HTTP status " + std::to_string(answer.status);
        } else if (auto doc = ParseRemoteConfigAnswer(answer.body, &failure)) {
            // The cache is written before the next line moves the document away.
            WriteCache(*doc);
            return {ConfigOrigin::Remote, ConfigRequestStatus::Success, RemoteConfig(std::move(*doc))};
        }
    }
    Debug::LogWarning("Remote configuration: fetch failed (" + failure + ")");
    if (auto cached = ReadCache())
        return {ConfigOrigin::Cached, ConfigRequestStatus::Failed, RemoteConfig(std::move(*cached))};
    return {ConfigOrigin::Default, ConfigRequestStatus::Failed, std::nullopt};
}

std::optional<nlohmann::json> RemoteConfigHttpService::ReadCache() const {
    if (_cacheFile.empty()) return std::nullopt;
    auto text = ServiceFiles::Read(_cacheFile);
    if (!text) return std::nullopt;
    auto doc = ParseRemoteConfigAnswer(*text);
    if (!doc) Debug::LogWarning("Remote configuration: the cache \"" + _cacheFile + "\" is unreadable; ignored");
    return doc;
}

void RemoteConfigHttpService::WriteCache(const nlohmann::json& values) const {
    if (_cacheFile.empty()) return;
    // Written beside the cache and renamed over it, so a crash never leaves half a cache.
    if (!ServiceFiles::WriteAtomically(_cacheFile, values.dump()))
        Debug::LogWarning("Remote configuration: cannot write the cache \"" + _cacheFile + "\"");
}

bool RemoteConfigHttpService::IsInternetReachable() const {
    if (_url.empty()) return false;
    // Only the connection: the host answers, or it does not within the short limit.
    auto answer = FetchHelper::Connect(_url, _options.reachableTimeoutMs);
    if (!answer.ok) {
        Debug::LogWarning("Remote configuration: the tuning server does not answer (" + answer.failure +
                          "); starting offline");
        return false;
    }
    return true;
}

}  // namespace engine
