#pragma once
// A frame-rate meter: a moving average of the real frame time, turned into frames per second.
// It draws nothing; the rate is read through GetFPS().
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FPSDisplay : public engine::Component {
public:
    void Update() override;
    // The per-frame interface pass (run after the frame's updates): the label style and the rate.
    void OnGUI();
    void LateUpdate() override { OnGUI(); }

    // The last rate as text ("60", "59.98", "Infinity" before the first frame).
    std::string GetFPS() const;
    float fps() const { return _FPS; }
    float smoothedDeltaTime() const { return deltaTime; }

    // The label's font size for a screen height, in whole pixels (1920 gives 38).
    static int FontSizeFor(int screenHeight) { return screenHeight * 2 / 100; }
    int styleFontSize() const { return _fontSize; }
    static constexpr engine::Color kTextColor{0, 0, 0.5f, 1};

private:
    float deltaTime = 0;
    float _FPS = 0;
    int _fontSize = 0;
};
