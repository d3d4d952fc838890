/*
 * Tries to add the scaler first and takes a null from AddTo to mean that one exists, returning
 * before the canvas is touched.
 */
#include "game/ui/CanvasScalerControl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

void CanvasScalerControl::Start() {
    SetGameManagerLink();
    canvas = gameObject->GetComponent<engine::ui::Canvas>();
    auto* scaler = engine::ui::CanvasScaler::AddTo(gameObject);
    if (!scaler) {
        engine::Debug::LogWarning("CanvasScalerControl: " + gameObject->Path() + " has a canvas scaler already");
        return;
    }
    scaler->referenceResolution = {1280, 720};
    scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // At 0 only the width counts: a screen 2560 wide scales by 2560 / 1280 = 2, whatever its
    // height.
    scaler->matchWidthOrHeight = 0;
    auto& c = engine::Require(canvas.get(), "canvas");
    c.renderMode = engine::ui::Canvas::RenderMode::ScreenSpaceCamera;
    c.worldCamera = engine::Camera::Main(&scene());
}
