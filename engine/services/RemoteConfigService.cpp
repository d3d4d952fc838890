/*
 * Owns the current service and turns finished fetches into a configuration and listener calls. A
 * scene hook polls whichever service is current; a concrete service's Poll ends in Complete, which
 * replaces the configuration before it runs the listeners. g_instance holds the service and
 * g_attached names the one scene whose hook may poll it. The getters read the stored JSON
 * leniently, through Find and the number helpers, and fall back to the caller's default.
 */
#include "engine/services/RemoteConfigService.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/services/RemoteConfigHttpService.h"

namespace engine {

namespace {
std::unique_ptr<RemoteConfigService> g_instance;
std::atomic<std::uint64_t> g_nextSerial{1};
// The scene whose frames poll the service; cleared when that scene drops its hooks.
Scene* g_attached = nullptr;

// Lives as long as the hook that captures it. The comparison matters when another scene has
// attached since: the old scene's end must not detach the new one.
struct Attachment {
    Scene* scene = nullptr;
    ~Attachment() {
        if (g_attached == scene) g_attached = nullptr;
    }
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Accepts a text only if the number fills it apart from outer spaces: " 12 " gives 12, while
// "12px", "inf" and a blank text are refused. out may have been written even when the result is
// false, so use it only on true.
bool ParseNumber(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    auto res = std::from_chars(b, e, out);
    return res.ec == std::errc() && res.ptr == e && std::isfinite(out);
}
}  // namespace

const char* ConfigOriginName(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default: return "Default";
        case ConfigOrigin::Cached: return "Cached";
        case ConfigOrigin::Remote: return "Remote";
    }
    return "Default";
}

RemoteConfig::RemoteConfig(nlohmann::json values) {
    if (values.is_object()) _values = std::move(values);
}

// The pointer leads into _values and is good only while this configuration is neither changed nor
// destroyed.
const nlohmann::json* RemoteConfig::Find(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &*it;
}

bool RemoteConfig::HasKey(const std::string& key) const { return Find(key) != nullptr; }

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    // Only the two words count: the text "1" gives the default, although the number 1 is true.
    if (v->is_string()) {
        auto s = Lower(v->get<std::string>());
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return defaultValue;
}

bool RemoteConfig::ReadNumber(const nlohmann::json* v, double& d) {
    if (!v) return false;
    if (v->is_number()) {
        d = v->get<double>();
        return true;
    }
    return v->is_string() && ParseNumber(v->get<std::string>(), d);
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue) const {
    const auto* v = Find(key);
    double d;
    if (!ReadNumber(v, d)) return defaultValue;
    d = std::trunc(d);
    // Checked as a double, before any cast, because casting an out-of-range double to int is
    // undefined. 2147483647.9 is cut to 2147483647 and accepted; 2147483648 gives the default. The
    // negated form also turns NaN away.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return defaultValue;
    if (v->is_number_integer()) return static_cast<int>(v->get<std::int64_t>());
    return static_cast<int>(d);
}

float RemoteConfig::GetFloat(const std::string& key, float defaultValue) const {
    double d;
    if (!ReadNumber(Find(key), d)) return defaultValue;
    // A double such as 1e39 is beyond the float range of about 3.4e38 and gives the default
    // instead of an undefined conversion.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return defaultValue;
    return static_cast<float>(d);
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    // Other types come back as their JSON text: the number 5 as "5", true as "true", an object in
    // compact form.
    return v->dump();
}

RemoteConfigService::RemoteConfigService() : _serial(g_nextSerial++) {}
RemoteConfigService::~RemoteConfigService() = default;

RemoteConfigService& RemoteConfigService::Instance() {
    // Created on first use, and again after SetInstance(nullptr). The new service has no listeners
    // and another serial, so subscriptions must be made again.
    if (!g_instance) g_instance = std::make_unique<OfflineRemoteConfigService>();
    return *g_instance;
}

void RemoteConfigService::SetInstance(std::unique_ptr<RemoteConfigService> service) { g_instance = std::move(service); }

std::unique_ptr<RemoteConfigService> RemoteConfigService::Create(const std::string& url, const std::string& cacheFile) {
    if (url.empty()) return std::make_unique<OfflineRemoteConfigService>();
    return std::make_unique<RemoteConfigHttpService>(url, cacheFile);
}

void RemoteConfigService::AttachTo(Scene& scene) {
    if (g_attached == &scene) return;
    g_attached = &scene;
    // Shared so that copies of the hook hold one Attachment, whose destructor runs once, when the
    // last copy goes.
    auto attachment = std::make_shared<Attachment>();
    attachment->scene = &scene;
    // The hook reaches the service through Instance, so replacing the service is safe.
    scene.AddHook(Scene::Phase::Input, [attachment] {
        // A scene keeps its hook after another one has attached; this test stops the older scene
        // from polling.
        if (g_attached == attachment->scene) Instance().Poll();
    });
}

void RemoteConfigService::AddFetchCompletedListener(FetchCompleted listener) {
    _listeners.push_back(std::move(listener));
}

void RemoteConfigService::Complete(const ConfigResponse& response, const RemoteConfig* values) {
    if (values) _config = *values;
    // A copy is walked, so a listener may add another without invalidating the loop; the added one
    // is first called at the next completion.
    auto snapshot = _listeners;
    for (auto& l : snapshot) l(response);
}

void OfflineRemoteConfigService::FetchConfigs(const nlohmann::json&, const nlohmann::json&) { ++_pending; }

void OfflineRemoteConfigService::Poll() {
    while (_pending > 0) {
        // Lowered before delivery, so a listener that throws does not cause the same completion to
        // be delivered again.
        --_pending;
        Complete({ConfigOrigin::Default, ConfigRequestStatus::Failed}, nullptr);
    }
}

}  // namespace engine
