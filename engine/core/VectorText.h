#pragma once
// The engine's text form of vectors, for logs: "(x, y)" and "(x, y, z)" with two decimals.
#include <cstdio>
#include <string>

#include "engine/core/Math.h"

namespace engine {

inline std::string ToString(Vector2 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", v.x, v.y);
    return text;
}

inline std::string ToString(Vector3 v) {
    char text[144];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

}  // namespace engine
