/*
 * Keeps the named sections in one list in registration order and calls each of them when the state
 * is collected.
 */
#include "game/driver/StateReport.h"

#include <utility>
#include <vector>

namespace {
std::vector<std::pair<std::string, StateReport::Section>>& Sections() {
    static std::vector<std::pair<std::string, StateReport::Section>> s;
    return s;
}
}  // namespace

void StateReport::Add(const std::string& name, Section section) {
    for (auto& [n, s] : Sections())
        if (n == name) {
            // Replaced in place, so a section registered again keeps its old position in the
            // output.
            s = std::move(section);
            return;
        }
    Sections().emplace_back(name, std::move(section));
}

void StateReport::Clear() { Sections().clear(); }

nlohmann::ordered_json StateReport::Collect() {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (auto& [n, s] : Sections()) out[n] = s();
    return out;
}
