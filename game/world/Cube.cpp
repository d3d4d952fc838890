/*
 * Writes a cube as text: 1, -1, 0 becomes (1,-1,0).
 */
#include "game/world/Cube.h"

std::string Cube::ConvertString() const {
    return "(" + std::to_string(q) + "," + std::to_string(r) + "," + std::to_string(s) + ")";
}
