#pragma once
// A tile asset: what a tile map cell holds. Cells refer to assets by pointer, so the identity of
// an asset (not its content) is what a palette compares. `Type` is the game's tile kind, kept as
// an integer here so the engine knows nothing of the game's enumeration.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

struct LevelTile {
    std::string name;
    int Type = 0;
    // Drawn at the cell centre by the map's renderer; empty draws nothing.
    std::string sprite;
    // Multiplied with the map's colour (cover tiles are translucent).
    Color color{1, 1, 1, 1};
    // Instantiated at the cell centre, under the map object, when the tile is set.
    Template gameObject;

    template <class E>
    E TypeAs() const {
        return static_cast<E>(Type);
    }
};

using TileRef = std::shared_ptr<const LevelTile>;

}  // namespace engine
