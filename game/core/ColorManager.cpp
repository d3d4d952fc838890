/*
 * Wraps text in colour tags and picks the option colour by the game manager's dark flag, so gm
 * must be linked before GetOptionColor is called.
 */
#include "game/core/ColorManager.h"

#include <cmath>
#include <cstdio>

#include "game/core/GameLoader.h"
#include "game/core/GameManager.h"

void ColorManager::Initialize() {
    SetGameManagerLink();
    gm->loader->incrementSliderEvent.Invoke();
}

engine::Color ColorManager::GetOptionColor() const { return gm->isDark ? colorText_Dark : colorText_Light; }

std::string ColorManager::GetTrueTextWrap(const std::string& target) const {
    return "<color=#" + HexRGB(trueColor) + ">" + target + "</color>";
}

std::string ColorManager::GetFalseTextWrap(const std::string& target) const {
    return "<color=#" + HexRGB(falseColor) + ">" + target + "</color>";
}

std::string ColorManager::HexRGB(engine::Color c) {
    // The clamp keeps each channel to two digits, so six and the terminator fit buf; the default
    // trueColor gives 4DB04F.
    auto channel = [](float v) { return static_cast<unsigned>(std::lround(engine::Clamp01(v) * 255.0f)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    return buf;
}
