/*
 * Measures the world rectangle around the base cells and the tappable cells, then sets the
 * camera's size and centre so that it fits the free area. Extent grows a Box cell by cell, and an
 * empty Box gives a zero rectangle, which Fit ignores. LateUpdate compares map versions, so the
 * map is walked again only after its cells have changed.
 */
#include "game/world/BoardViewControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tilemap/HexGeometry.h"
#include "game/world/MyTileType.h"
#include "game/world/TileControl.h"

namespace {

// A cell's box around its centre: flat side to flat side across, corner to corner up.
constexpr float kHalfWidth = static_cast<float>(engine::hex::kCellWidth / 2);
constexpr float kHalfHeight = 0.5f;

struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;
    void Add(engine::Vector3 centre, engine::Vector3 scale) {
        // A mirrored map has a negative scale; without abs the minimum and maximum would change
        // places.
        const float hx = kHalfWidth * std::abs(scale.x), hy = kHalfHeight * std::abs(scale.y);
        const float x0 = centre.x - hx, x1 = centre.x + hx, y0 = centre.y - hy, y1 = centre.y + hy;
        // The first cell replaces the zeros; merging with them would pull the world origin into
        // every box.
        if (empty) {
            minX = x0, maxX = x1, minY = y0, maxY = y1;
            empty = false;
            return;
        }
        minX = std::min(minX, x0), maxX = std::max(maxX, x1);
        minY = std::min(minY, y0), maxY = std::max(maxY, y1);
    }
};

}  // namespace

bool BoardViewControl::TakesTaps(const engine::Tilemap& map, engine::Vector3Int cell) {
    engine::GameObject* obj = map.GetInstantiatedObject(cell);
    TileControl* tile = obj ? obj->GetComponent<TileControl>() : nullptr;
    return tile && tile->type != MyTileType::Water && tile->type != MyTileType::Swamp;
}

engine::RectF BoardViewControl::Extent() const {
    if (!ground) return {};
    const engine::Vector3 scale = ground->gameObject->GetLossyScale();
    Box box;
    const engine::BoundsInt b = baseBounds;
    // Base cells count whether or not they hold a tile; the upper bounds are exclusive.
    for (int x = b.xMin(); x < b.xMax(); ++x)
        for (int y = b.yMin(); y < b.yMax(); ++y) box.Add(ground->GetCellCenterWorld({x, y, 0}), scale);
    ground->ForEachTile([&](engine::Vector3Int cell, const engine::TileRef&) {
        if (TakesTaps(*ground, cell)) box.Add(ground->GetCellCenterWorld(cell), scale);
    });
    if (box.empty) return {};
    return {box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY};
}

void BoardViewControl::Fit() {
    if (!camera || !ground) return;
    // Stored before the extent is tested, so a map with nothing to show is not measured again
    // every frame.
    _fittedVersion = ground->version();
    const engine::RectF extent = Extent();
    if (extent.w <= 0 || extent.h <= 0) return;
    const engine::CameraView view = engine::CameraView::Fitting(extent, freeArea);
    camera->orthographicSize = view.orthographicSize;
    const float z = camera->gameObject->GetPosition().z;
    camera->gameObject->SetPosition({view.center.x, view.center.y, z});
}

void BoardViewControl::LateUpdate() {
    if (ground && ground->version() != _fittedVersion) Fit();
}
