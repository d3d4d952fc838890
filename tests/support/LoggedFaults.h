#pragma once
// The failures the game logs and carries on from (an error line, an exception a component,
// handler, sequence or tween threw and the engine caught, an assert), watched from construction
// on. A test that provokes one on purpose allows it, before it comes, by a fragment of its text;
// Check() fails the test on any other.
//
//   LoggedFaults faults;
//   faults.Allow("could not be read");
//   ...
//   faults.Check();
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

class LoggedFaults {
public:
    LoggedFaults() {
        _id = engine::Debug::Watch([this](const engine::LogEntry& e) {
            if (e.type == engine::LogType::Warning || e.type == engine::LogType::Log) return;
            std::lock_guard lock(_mutex);
            if (std::any_of(_allowed.begin(), _allowed.end(),
                            [&](const std::string& f) { return e.text.find(f) != std::string::npos; }))
                return;
            // A fault of every frame is counted, not kept a million times.
            if (++_count <= kKept) _unexpected.push_back(std::string(engine::LogTypeName(e.type)) + ": " + e.text);
        });
    }
    ~LoggedFaults() { engine::Debug::Unwatch(_id); }
    LoggedFaults(const LoggedFaults&) = delete;
    LoggedFaults& operator=(const LoggedFaults&) = delete;

    void Allow(const std::string& fragment) {
        std::lock_guard lock(_mutex);
        _allowed.push_back(fragment);
    }
    // How many faults no allowed fragment matched, and the first of them.
    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _count;
    }
    std::vector<std::string> Unexpected() const {
        std::lock_guard lock(_mutex);
        return _unexpected;
    }
    // Forgets what was logged so far (the allowed fragments stay).
    void Clear() {
        std::lock_guard lock(_mutex);
        _count = 0;
        _unexpected.clear();
    }
    void Check() const {
        std::lock_guard lock(_mutex);
        if (_count == 0) return;
        std::string shown;
        for (const auto& line : _unexpected) shown += "\n  " + line;
        ADD_FAILURE() << _count << " fault(s) logged and carried on from, the first:" << shown;
    }

private:
    static constexpr std::size_t kKept = 20;
    mutable std::mutex _mutex;
    std::size_t _count = 0;
    std::vector<std::string> _unexpected;
    std::vector<std::string> _allowed;
    int _id = 0;
};
