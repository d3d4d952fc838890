#pragma once
// The failures a run of the executable logged and carried on from, read from its stderr: the
// game's log prints errors, exceptions and asserts as "[error] TEXT" (warnings as "[warning]",
// the rest as "[info]"). Lines holding an allowed fragment are left out.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> LoggedErrorLines(const std::string& err, const std::vector<std::string>& allowed = {}) {
    static const std::string kPrefix = "[error] ";
    std::vector<std::string> out;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, kPrefix.size(), kPrefix) != 0) continue;
        if (std::any_of(allowed.begin(), allowed.end(),
                        [&](const std::string& f) { return line.find(f) != std::string::npos; }))
            continue;
        out.push_back(line);
    }
    return out;
}
