#pragma once
// The interface colours set by the scene (true and false values, option texts for the light and
// dark look, buttons) and the colour tags of rich text labels. Initialised by the start-up
// chain ("CLRM...").
#include <string>

#include "engine/core/Math.h"
#include "game/core/GameComponent.h"

class ColorManager : public GameComponent {
public:
    engine::Color trueColor{0.30f, 0.69f, 0.31f};
    engine::Color falseColor{0.90f, 0.30f, 0.25f};
    engine::Color colorText_Light{0.18f, 0.20f, 0.22f};
    engine::Color colorText_Dark{0.95f, 0.95f, 0.92f};
    engine::Color btnCommonColor{1, 1, 1};
    engine::Color btnSelectedColor{0.85f, 0.85f, 0.85f};

    // Links gm and advances the loading screen through its scene-bound event.
    void Initialize();

    engine::Color GetTrueColor() const { return trueColor; }
    engine::Color GetFalseColor() const { return falseColor; }
    engine::Color GetBtnCommonColor() const { return btnCommonColor; }
    engine::Color GetBtnSelectedColor() const { return btnSelectedColor; }
    // The dark option colour while the GameManager's isDark is set, else the light one.
    engine::Color GetOptionColor() const;

    // "<color=#RRGGBB>" + target + "</color>"; the alpha is left out.
    std::string GetTrueTextWrap(const std::string& target) const;
    std::string GetFalseTextWrap(const std::string& target) const;

    // "RRGGBB", upper case, each channel clamped to [0, 1], scaled to 255 and rounded.
    static std::string HexRGB(engine::Color c);
};
