#pragma once
// How a text is laid out: size in canvas pixels, base colour (colour tags override it per run),
// horizontal and vertical alignment, wrapping inside the rectangle's width and line spacing.
#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 40;  // canvas pixels
    Color color = Color::Hex(0x2B2F3A);
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1.0f;
};

}  // namespace engine
