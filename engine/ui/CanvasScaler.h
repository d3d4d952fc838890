#pragma once
// How a canvas would scale with the screen. The render layer always fits the 1080 x 1920
// reference canvas to the window (letterboxed), so these settings are kept for the scene's
// set-up code and read by nothing else. An object holds at most one scaler: AddTo refuses a
// second one.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{800, 600};
    // 0: the width alone decides the scale, 1: the height alone.
    float matchWidthOrHeight = 0;

    // Adds a scaler to the object, or returns nullptr when it has one already.
    static CanvasScaler* AddTo(GameObject* obj) {
        if (!obj || obj->GetComponent<CanvasScaler>()) return nullptr;
        return obj->AddComponent<CanvasScaler>();
    }
};

}  // namespace engine::ui
