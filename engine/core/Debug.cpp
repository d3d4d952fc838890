/*
 * Funnels every log line through one write path that records it, hands it to the watchers and then
 * prints it through spdlog. One mutex guards the record, the watchers and the console switch, so
 * any thread may log or query. Printing happens after the lock is released.
 */
#include "engine/core/Debug.h"

#include <map>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {
std::mutex g_mutex;
std::deque<LogEntry> g_entries;
bool g_console = true;
std::map<int, Debug::Watcher> g_watchers;
int g_nextWatcher = 1;
constexpr std::size_t kMaxEntries = 4000;

spdlog::logger& Logger() {
    // Built on first use and kept, since spdlog refuses to register a second logger under the same
    // name.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("fenwatch");
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}
}  // namespace

const char* LogTypeName(LogType t) {
    switch (t) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Debug::Write(LogType type, const std::string& text) {
    bool console;
    {
        std::lock_guard lock(g_mutex);
        g_entries.push_back({type, text});
        // Runs after the push: the 4001st line evicts the oldest, and back() is still the new one.
        if (g_entries.size() > kMaxEntries) g_entries.pop_front();
        // The mutex is not recursive, so a watcher must not call Entries, Contains, Watch or
        // Unwatch either.
        for (auto& [id, watcher] : g_watchers) watcher(g_entries.back());
        // Copied under the lock so the slow output runs outside it; two threads' lines may
        // therefore print in a different order than recorded.
        console = g_console;
    }
    if (!console) return;
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
        // Text goes in as an argument, so braces in it print literally.
        case LogType::Assert: Logger().error("{}", text); break;
        case LogType::Warning: Logger().warn("{}", text); break;
        case LogType::Log: Logger().info("{}", text); break;
    }
}

void Debug::Log(const std::string& text) { Write(LogType::Log, text); }
void Debug::LogWarning(const std::string& text) { Write(LogType::Warning, text); }
void Debug::LogError(const std::string& text) { Write(LogType::Error, text); }
void Debug::LogException(const std::string& text) { Write(LogType::Exception, text); }

std::vector<LogEntry> Debug::Entries() {
    std::lock_guard lock(g_mutex);
    return {g_entries.begin(), g_entries.end()};
}

void Debug::ClearEntries() {
    std::lock_guard lock(g_mutex);
    g_entries.clear();
}

bool Debug::Contains(const std::string& fragment) {
    std::lock_guard lock(g_mutex);
    for (auto& e : g_entries)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Debug::Contains(LogType type, const std::string& fragment) {
    std::lock_guard lock(g_mutex);
    for (auto& e : g_entries)
        if (e.type == type && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Debug::SetConsole(bool on) {
    std::lock_guard lock(g_mutex);
    g_console = on;
}

int Debug::Watch(Watcher watcher) {
    std::lock_guard lock(g_mutex);
    g_watchers.emplace(g_nextWatcher, std::move(watcher));
    // Ids are not reused, so a stale one cannot remove a later watcher.
    return g_nextWatcher++;
}

// Waits for any write in progress, so the watcher is not called after this returns; an unknown id
// does nothing.
void Debug::Unwatch(int id) {
    std::lock_guard lock(g_mutex);
    g_watchers.erase(id);
}

}  // namespace engine
