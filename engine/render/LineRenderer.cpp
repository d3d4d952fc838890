/*
 * Keeps a list of world or object-relative points and, when drawn, converts them to output pixels
 * for RenderContext::DrawPolyline.
 */
#include "engine/render/LineRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

// A negative count is treated as zero and empties the line.
void LineRenderer::SetPositionCount(int n) { _points.resize(n < 0 ? 0 : static_cast<std::size_t>(n)); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("line position index " + std::to_string(index) + " out of range");
    _points[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("line position index " + std::to_string(index) + " out of range");
    return _points[static_cast<std::size_t>(index)];
}

void LineRenderer::Draw(RenderContext& ctx) {
    if (_points.empty()) return;
    Vector3 origin = (!useWorldSpace && gameObject) ? gameObject->GetPosition() : Vector3{};
    std::vector<Vector2> pts;
    pts.reserve(_points.size());
    for (auto& p : _points) pts.push_back(ctx.WorldToScreen((p + origin).xy()));
    float w = width * ctx.WorldScale();
    // The floor keeps the period finite for a zero or negative scale. With w 10 and a scale of 2,
    // the period is 10 pixels.
    float sx = textureScale.x > 1e-4f ? textureScale.x : 1e-4f;
    ctx.DrawPolyline(pts, w, color, style, 2 * w / sx);
}

}  // namespace engine
