#pragma once
// Keeps the main camera fitted to the ground map: every cell a player can tap is drawn inside
// the free area of the canvas, clear of the bars the interface lays over the map, so a tap meant
// for a tree never opens a panel instead. The view takes in at least the base extent, so a small
// map (the tutorial's) keeps the scale of the levels; a larger map is shown smaller. It refits
// whenever the ground map's cells change, whatever loaded them.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTransform.h"
#include "engine/tilemap/BoundsInt.h"
#include "engine/tilemap/Tilemap.h"

class BoardViewControl : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Tilemap> ground;
    // Canvas pixels (y down) that no bar covers.
    engine::RectF freeArea{0, 0, engine::kReferenceWidth, engine::kReferenceHeight};
    engine::BoundsInt baseBounds{};

    // Whether a tap on the cell reaches the cell's rules: it holds a tile object whose kind
    // takes taps (water and swamp ignore them).
    static bool TakesTaps(const engine::Tilemap& map, engine::Vector3Int cell);
    // The world rectangle ((minX, minY, width, height), y up) of the base extent and of every
    // cell of the map that takes taps.
    engine::RectF Extent() const;
    // Places the camera so that Extent() fills the free area as far as it fits.
    void Fit();

    void Start() override { Fit(); }
    void LateUpdate() override;

private:
    std::uint64_t _fittedVersion = 0;
};
