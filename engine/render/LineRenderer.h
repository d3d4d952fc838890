#pragma once
// A thick polyline through world points (or points relative to its object when
// useWorldSpace is false): colour, width in world units, solid, dashed or dotted. The dash
// pattern repeats every 2 widths divided by textureScale.x, as a tiled line texture would.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"

namespace engine {

class LineRenderer : public Component, public Drawable {
public:
    Color color = Color::Hex(0xFFFFFF);
    float width = 0.1f;
    LineStyle style = LineStyle::Solid;
    Vector2 textureScale{1, 1};
    bool useWorldSpace = true;
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(_points.size()); }
    // Grows with points at the origin or drops points from the end.
    void SetPositionCount(int n);
    // Out-of-range indices throw std::out_of_range, as a bad index would fail on the engine.
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { _points = points; }
    const std::vector<Vector3>& positions() const { return _points; }
    void SetTextureScale(Vector2 s) { textureScale = s; }

    RenderLayer Layer() const override { return RenderLayer::World; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(RenderContext& ctx) override;

private:
    std::vector<Vector3> _points;
};

}  // namespace engine
