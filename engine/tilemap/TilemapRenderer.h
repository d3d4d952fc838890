#pragma once
// Draws the Tilemap on its object: each cell's tile sprite (looked up by the tile's sprite name)
// at the cell centre, scaled by the map object's scale, tinted by the tile's colour times the
// map's colour, so cover maps can be translucent. Maps are ordered by `sortingOrder` in the
// world layer (ground, obstacles, cover in rising order; what stands on the map, such as tile
// objects and the hero, higher still). Within a map, rows draw from the top down so a tall
// sprite overlaps the row behind it; cells outside the camera's view are skipped.
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/tilemap/LevelTile.h"

namespace engine {

class SpriteLibrary;
class Tilemap;

class TilemapRenderer : public Component, public Drawable {
public:
    int sortingOrder = 0;
    // Where sprite names are looked up; the shared library when null.
    SpriteLibrary* library = nullptr;

    RenderLayer Layer() const override { return RenderLayer::World; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(RenderContext& ctx) override;
    // The map's version with the map object's place and scale: tile assets are not changed in
    // place, so a new look of a cell always comes through the map.
    bool StaticVersion(std::uint64_t& version) override;

    struct TileDraw {
        Vector3Int cell;
        SpritePtr sprite;
        Vector3 position;
        Vector2 scale;
        Color tint;
    };
    // What Draw draws, in order, for the cells whose centre lies within `margin` world units of
    // the visible rectangle (x, y, w, h; y up).
    std::vector<TileDraw> Collect(RectF visibleWorld, float margin = 1.0f);

private:
    SpritePtr Resolve(const TileRef& tile);
    Tilemap* Map();
    Ref<Tilemap> _map;
    struct Cached {
        TileRef tile;
        std::string name;
        SpritePtr sprite;
    };
    std::unordered_map<const LevelTile*, Cached> _sprites;
    std::set<std::string> _warned;
};

}  // namespace engine
