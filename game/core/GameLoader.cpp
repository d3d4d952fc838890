/*
 * Adds each step to the slider, replaces the label, then raises changed.
 */
#include "game/core/GameLoader.h"

void GameLoader::Initialize() { SetGameManagerLink(); }

void GameLoader::SetSliderPosition(int value, const std::string& text) {
    sliderValue += static_cast<float>(value);
    logText = text;
    changed.Invoke();
}
