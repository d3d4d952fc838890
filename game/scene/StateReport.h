#pragma once
// The headless driver's "state" line: each subsystem registers the sections it reports, and the
// driver prints one JSON object holding them all.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class StateReport {
public:
    using Section = std::function<nlohmann::ordered_json()>;
    // A later registration under the same name replaces the earlier one.
    static void Add(const std::string& name, Section section);
    static void Clear();
    static nlohmann::ordered_json Collect();
};
