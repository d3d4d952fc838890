#pragma once
// A text label drawn in the object's rectangle. <color=#RRGGBB>...</color> tags colour parts of
// the text (the render layer parses them); "\n" breaks lines. Sizes are in reference canvas
// units. richText marks the rich kind of label (the default); a plain label (richText false) is
// the kind whose font the game's font manager replaces.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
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

    // Wrap lines inside the rectangle's width.
    bool wrap = true;

    void Draw(RenderContext& ctx) override;

    // The text without markup tags (what a reader sees).
    std::string VisibleText() const;
    static std::string StripTags(const std::string& text);
};

}  // namespace engine::ui
