#pragma once
// Numbers as the game shows them: a float in its shortest round-trip form, so a whole number
// shows without a fraction ("3", "2.7", "0.5").
#include <charconv>
#include <string>

inline std::string ShortestText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
