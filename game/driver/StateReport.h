#pragma once
// The headless driver's "state" line: the driver registers a section per part it reports, and
// prints one JSON object holding them all in the order they were registered.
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
