#pragma once
// A graph position in thousandths of a world unit, as the path graph stores node positions.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Int3 {
    int x = 0, y = 0, z = 0;
    static constexpr float kPrecision = 0.001f;

    constexpr Int3() = default;
    constexpr Int3(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    static Int3 FromVector3(Vector3 v) {
        return {static_cast<int>(std::lround(v.x * 1000.0)), static_cast<int>(std::lround(v.y * 1000.0)),
                static_cast<int>(std::lround(v.z * 1000.0))};
    }
    // Each coordinate times 0.001.
    constexpr Vector3 ToVector3() const { return {x * kPrecision, y * kPrecision, z * kPrecision}; }
    constexpr bool operator==(const Int3&) const = default;
};

}  // namespace engine
