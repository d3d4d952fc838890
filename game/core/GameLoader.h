#pragma once
// The loading screen's state: the slider's value and the label of the last start-up step. The
// manager chain advances it; a visible loading screen follows it through `changed`.
#include <string>

#include "engine/core/Event.h"
#include "game/core/GameComponent.h"

class GameLoader : public GameComponent {
public:
    // The slider's value (its start value is a scene value) and the label's text.
    float sliderValue = 0;
    std::string logText;
    // Raised by the colour manager's and the error sink's initialisation; only scene bindings listen.
    engine::Event incrementSliderEvent;
    // Raised after every SetSliderPosition, for the visible slider and label.
    engine::Event changed;

    void Initialize();
    // Adds value to the slider and shows logText.
    void SetSliderPosition(int value, const std::string& logText);
};
