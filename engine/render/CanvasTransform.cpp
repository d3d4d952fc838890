/*
 * Fits the reference canvas into an output of any size, and maps screen points back by undoing the
 * offset and then the scale.
 */
#include "engine/render/CanvasTransform.h"

#include <algorithm>

namespace engine {

CanvasTransform CanvasTransform::Fit(float outputWidth, float outputHeight) {
    CanvasTransform t;
    t.output = {outputWidth, outputHeight};
    if (outputWidth <= 0 || outputHeight <= 0) {
        // A minimised window reports an empty output; keep a usable, invertible transform.
        t.scale = 1e-3f;
        t.offset = {0, 0};
        return t;
    }
    // The smaller ratio keeps the whole canvas visible: an output twice as wide and three times as
    // high gets scale 2, with half a canvas height left over on either side.
    t.scale = std::min(outputWidth / kReferenceWidth, outputHeight / kReferenceHeight);
    t.offset = {(outputWidth - kReferenceWidth * t.scale) * 0.5f, (outputHeight - kReferenceHeight * t.scale) * 0.5f};
    return t;
}

Vector2 CanvasTransform::ScreenToCanvas(Vector2 screen) const {
    return {(screen.x - offset.x) / scale, (screen.y - offset.y) / scale};
}

}  // namespace engine
