#pragma once
// Sets up the canvas of its object at start: a scaler that scales with the screen from a
// 1280 x 720 reference, the width alone deciding, and screen-space rendering by the main camera.
// An object that has a scaler already keeps it, and then none of these settings is applied.
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameComponent.h"

class CanvasScalerControl : public GameComponent {
public:
    engine::Ref<engine::ui::Canvas> canvas;

    void Start() override;
};
