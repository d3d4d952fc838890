#include "engine/services/RemoteConfigHttpService.h"

#include <curl/curl.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/services/RemoteConfigParser.h"
#include "engine/services/ServiceFiles.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
struct Body {
    std::string text;
    std::size_t limit;
    bool tooLarge = false;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    std::size_t n = size * count;
    if (body->text.size() + n > body->limit) {
        body->tooLarge = true;
        return 0;  // ends the transfer
    }
    body->text.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

void InitCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}
}  // namespace

RemoteConfigHttpService::RemoteConfigHttpService(std::string url, std::string cacheFile)
    : RemoteConfigHttpService(std::move(url), std::move(cacheFile), Options{}) {}

RemoteConfigHttpService::RemoteConfigHttpService(std::string url, std::string cacheFile, Options options)
    : _url(std::move(url)), _cacheFile(std::move(cacheFile)), _options(options) {
    InitCurlOnce();
}

RemoteConfigHttpService::~RemoteConfigHttpService() {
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
        _finished.push_back(std::move(r));
        --_running;
    });
}

void RemoteConfigHttpService::WaitForRequests() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(_mutex);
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
            for (auto& t : _workers) t.join();
            _workers.clear();
        }
    }
    for (auto& r : done) {
        Debug::Log(std::string("Remote configuration fetched, origin ") + ConfigOriginName(r.origin));
        Complete({r.origin, r.status}, r.values ? &*r.values : nullptr);
    }
}

RemoteConfigHttpService::Result RemoteConfigHttpService::Fetch() {
    std::string failure;
    if (_url.empty()) {
        failure = "no address configured";
    } else if (CURL* curl = curl_easy_init()) {
        Body body{{}, _options.maxBodyBytes};
        curl_easy_setopt(curl, CURLOPT_URL, _url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, _options.connectTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, _options.totalTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &_cancel);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "fenwatch");
        CURLcode rc = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        if (body.tooLarge) {
            failure = "answer larger than " + std::to_string(_options.maxBodyBytes) + " bytes";
        } else if (rc != CURLE_OK) {
            failure = curl_easy_strerror(rc);
        } else if (status < 200 || status >= 300) {
            failure = "HTTP status " + std::to_string(status);
        } else if (auto doc = ParseRemoteConfigAnswer(body.text, &failure)) {
            WriteCache(*doc);
            return {ConfigOrigin::Remote, ConfigRequestStatus::Success, RemoteConfig(std::move(*doc))};
        }
    } else {
        failure = "no HTTP client";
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
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    // Only the connection: the host answers, or it does not within the short limit.
    curl_easy_setopt(curl, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, _options.reachableTimeoutMs);
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        Debug::LogWarning(std::string("Remote configuration: the tuning server does not answer (") +
                          curl_easy_strerror(rc) + "); starting offline");
        return false;
    }
    return true;
}

}  // namespace engine
