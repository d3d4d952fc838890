/*
 * Turns the cells of a Tilemap into an ordered list of sprite draws. Draw hands the camera's
 * bounds to Collect, which culls cells, resolves sprites through a cache per tile asset and sorts
 * the rows. StaticVersion condenses the map's version and the object's placement into one number
 * that signals when the picture may differ.
 */
#include "engine/tilemap/TilemapRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tilemap/Tilemap.h"

namespace engine {
namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

SpritePtr TilemapRenderer::Resolve(const TileRef& tile) {
    if (!tile || tile->sprite.empty()) return nullptr;
    // The entry holds a TileRef, so the asset stays alive and its address cannot be reused by
    // another tile while it is the key. A failed lookup is cached too, and the library is not
    // asked again for the same name.
    auto& entry = _sprites[tile.get()];
    if (entry.tile != tile || entry.name != tile->sprite) {
        SpriteLibrary& lib = library ? *library : SpriteLibrary::Shared();
        entry = {tile, tile->sprite, lib.Get(tile->sprite)};
        // insert reports true only for a new name, which limits the log to one warning per sprite
        // name even when several tiles share it.
        if (!entry.sprite && _warned.insert(tile->sprite).second)
            Debug::LogWarning("Tile '" + tile->name + "' on map '" + name() + "': no sprite named '" + tile->sprite +
                              "'");
    }
    return entry.sprite;
}

Tilemap* TilemapRenderer::Map() {
    if (!_map && gameObject) _map = gameObject->GetComponent<Tilemap>();
    return _map.get();
}

bool TilemapRenderer::StaticVersion(std::uint64_t& version) {
    Tilemap* map = Map();
    if (!map) return false;
    const Vector3 p = gameObject->GetPosition(), s = gameObject->GetLossyScale();
    std::uint64_t h = map->version() * 0x9E3779B97F4A7C15ull;
    for (float f : {p.x, p.y, p.z, s.x, s.y, s.z}) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        // Chaining the raw float bits makes the result depend on their order, so exchanging x and
        // y normally changes it too.
        h = (h ^ bits) * 0x100000001B3ull;
    }
    version = h;
    return true;
}

std::vector<TilemapRenderer::TileDraw> TilemapRenderer::Collect(RectF view, float margin) {
    std::vector<TileDraw> out;
    Tilemap* map = gameObject ? Map() : nullptr;
    if (!map) return out;
    Vector3 s = gameObject->GetLossyScale();
    Color mapColor = map->color();
    map->ForEachTile([&](Vector3Int cell, const TileRef& tile) {
        Vector3 p = map->GetCellCenterWorld(cell);
        // Only the centre is tested, so margin has to cover how far a sprite reaches. With view.x
        // 0 and margin 1, a centre at -0.9 stays and one at -1.1 is dropped.
        if (p.x < view.x - margin || p.x > view.x + view.w + margin || p.y < view.y - margin ||
            p.y > view.y + view.h + margin)
            return;
        SpritePtr sprite = Resolve(tile);
        if (!sprite) return;
        out.push_back({cell, std::move(sprite), p, {s.x, s.y}, Multiply(tile->color, mapColor)});
    });
    // The map visits columns; draw rows from the top, each from the left.
    std::stable_sort(out.begin(), out.end(), [](const TileDraw& a, const TileDraw& b) {
        // Cells (0,0), (0,1), (1,0) come out as (0,1), (0,0), (1,0). Cells differing only in z
        // keep the map's order, as the sort is stable.
        return a.cell.y != b.cell.y ? a.cell.y > b.cell.y : a.cell.x < b.cell.x;
    });
    return out;
}

void TilemapRenderer::Draw(RenderContext& ctx) {
    for (auto& d : Collect(ctx.camera.WorldBounds())) ctx.DrawSpriteWorld(*d.sprite, d.position, d.scale, d.tint);
}

}  // namespace engine
