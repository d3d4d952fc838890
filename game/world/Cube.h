#pragma once
// A hex cell in cube coordinates. In this game q is the row (the cell's y), r the diagonal
// column and s = -q - r; every cube the game makes keeps q + r + s = 0.
#include <string>

class Cube {
public:
    int q = 0;
    int r = 0;
    int s = 0;

    constexpr Cube() = default;
    constexpr Cube(int q_, int r_, int s_) : q(q_), r(r_), s(s_) {}

    constexpr bool operator==(const Cube&) const = default;

    // "(q,r,s)" in plain decimal, no blanks.
    std::string ConvertString() const;
};
