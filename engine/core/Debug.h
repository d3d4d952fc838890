#pragma once
// The engine's debug log. Every line goes to spdlog and into a bounded in-memory record that
// tests (and the headless driver) read back.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The engine's log types; their values are the levels the game passes around.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType t);

struct LogEntry {
    LogType type;
    std::string text;
};

class Debug {
public:
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
    static void LogException(const std::string& text);
    static void Write(LogType type, const std::string& text);

    // The record of recent lines, oldest first.
    static std::vector<LogEntry> Entries();
    static void ClearEntries();
    // True when some recorded line of that type contains the fragment.
    static bool Contains(const std::string& fragment);
    static bool Contains(LogType type, const std::string& fragment);
    // Silences the console output (the record is kept); the headless driver's stdout stays clean.
    static void SetConsole(bool on);

    // Every line written from now on is also handed to the watcher, on the writer's thread and
    // under the log's lock (a watcher must not log). Unlike the record, nothing is dropped: a
    // test counts with it the failures the game logged and carried on from.
    using Watcher = std::function<void(const LogEntry&)>;
    static int Watch(Watcher watcher);
    static void Unwatch(int id);
};

}  // namespace engine
