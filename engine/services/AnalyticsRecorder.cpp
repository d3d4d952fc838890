/*
 * Turns analytics calls into JSON lines appended to one file per recorder. Start and Record both
 * pass through RecordObject, which builds the line and hands it to Write for the file work. The
 * configuration set by Start is shared state copied into each later line, so the order of Start
 * and the other calls shows in the output.
 */
#include "engine/services/AnalyticsRecorder.h"

#include <chrono>
#include <ctime>

#include "engine/core/Debug.h"
#include "engine/services/ServiceFiles.h"

namespace engine {

namespace {
std::string NowIso() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
    // Only the part below a second is kept: 1234567 ms since the epoch gives 567, written as
    // ".567".
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    char frac[8];
    std::snprintf(frac, sizeof frac, ".%03d", static_cast<int>(ms));
    return std::string(buf) + frac;
}
}  // namespace

AnalyticsRecorder::AnalyticsRecorder(std::string service, std::string fileName)
    : _service(std::move(service)), _fileName(std::move(fileName)) {}

std::string AnalyticsRecorder::FilePath() const { return ServiceFiles::InDataFolder(_fileName); }

void AnalyticsRecorder::Start(nlohmann::ordered_json config) {
    _config = std::move(config);
    // Null means "not started" to started(), so a start without configuration stores an empty
    // object instead.
    if (_config.is_null()) _config = nlohmann::ordered_json::object();
    ++_starts;
    RecordObject("start", "", nlohmann::ordered_json::object());
}

void AnalyticsRecorder::Record(const std::string& call, const std::string& eventName,
                               const AnalyticsParameters& parameters) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // A repeated name keeps its first position but takes the last value.
    for (const auto& [name, value] : parameters) p[name] = value;
    RecordObject(call, eventName, std::move(p));
}

void AnalyticsRecorder::RecordObject(const std::string& call, const std::string& eventName,
                                     nlohmann::ordered_json parameters) {
    nlohmann::ordered_json line;
    line["time"] = NowIso();
    line["service"] = _service;
    line["call"] = call;
    // Start passes an empty name, so its line carries a null event.
    line["event"] = eventName.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(eventName);
    line["parameters"] = std::move(parameters);
    line["config"] = _config;
    Write(std::move(line));
}

void AnalyticsRecorder::Write(nlohmann::ordered_json line) {
    // Parameters come from play and may hold anything: a byte that is not UTF-8 is replaced, not
    // allowed to throw out of a report.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The session starts on a fresh line: one an earlier session left cut off is not joined.
    if (!_tidied) {
        ServiceFiles::DropCutLine(FilePath());
        _tidied = true;
    }
    if (ServiceFiles::AppendLine(FilePath(), text)) return;
    // One warning per recorder; later lines still attempt the append.
    if (!_warned) Debug::LogWarning("Analytics: cannot write \"" + FilePath() + "\"; events are dropped");
    _warned = true;
}

}  // namespace engine
