#pragma once
// The local stand-in of an analytics service: every call is appended as one JSON line to the
// service's own file in the data folder:
//   {"time":"2026-12-26T11:20:05.123","service":"event","call":"logEvent","event":"tutorialOpen",
//    "parameters":{"dayAfterFirstRun":"0","sessionID":"0"},"config":{...}}
// "parameters" keeps the order the caller gave; "config" is the service's start-up
// configuration (token, environment, log level, tracking), null until the service was started.
// A line that cannot be written is reported once in the log and dropped; play goes on. A line an
// earlier session left cut off (a full disk, a kill) is dropped before this session's first.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Event parameters as name and text, in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class AnalyticsRecorder {
public:
    AnalyticsRecorder(std::string service, std::string fileName);

    // Records the start with its configuration; later lines carry it.
    void Start(nlohmann::ordered_json config);
    void Record(const std::string& call, const std::string& eventName, const AnalyticsParameters& parameters);
    // The line's "parameters" given as an object (amounts, balances).
    void RecordObject(const std::string& call, const std::string& eventName, nlohmann::ordered_json parameters);

    bool started() const { return !_config.is_null(); }
    int startCount() const { return _starts; }
    const nlohmann::ordered_json& config() const { return _config; }
    std::string FilePath() const;
    const std::string& service() const { return _service; }

private:
    void Write(nlohmann::ordered_json line);
    std::string _service;
    std::string _fileName;
    nlohmann::ordered_json _config;  // null: not started
    int _starts = 0;
    bool _warned = false;
    bool _tidied = false;  // a cut line left at the file's end has been dropped
};

}  // namespace engine
