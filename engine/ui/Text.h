#pragma once
// A text label drawn in the object's rectangle. With richText, <color=#RRGGBB>...</color> tags
// colour parts of the text (the render layer parses them); "\n" breaks lines. Sizes are in
// reference canvas units.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // The font's name for the render layer; empty is the default interface font.
    std::string font;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;

    // The text without markup tags (what a reader sees).
    std::string VisibleText() const;
    static std::string StripTags(const std::string& text);
};

}  // namespace engine::ui
