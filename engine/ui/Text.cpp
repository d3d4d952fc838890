/*
 * Draws a label with its tags still in the string, and separately yields the text without them.
 * Draw turns the component's fields into a style for the render context; StripTags scans for '<'
 * and asks IsTag whether the run up to the next '>' is markup.
 */
#include "engine/ui/Text.h"

#include <cctype>

#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
bool IsTag(const std::string& body) {
    std::size_t i = body.empty() || body[0] != '/' ? 0 : 1;
    std::size_t nameStart = i;
    while (i < body.size() && std::isalpha(static_cast<unsigned char>(body[i]))) ++i;
    if (i == nameStart) return false;
    if (i == body.size()) return true;
    if (body[i] != '=') return false;
    // A second '<' inside the value means the first was plain text, so the scan keeps it and tests
    // the later one by itself.
    return body.find('<', i) == std::string::npos;
}
}  // namespace

void Text::Draw(RenderContext& ctx) {
    Color c = DrawColor();
    if (text.empty() || c.a <= 0) return;
    TextStyle st;
    st.fontSize = fontSize;
    st.color = c;
    st.wrap = wrap;
    st.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldItalic;
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so 5 % 3 = 2 is right
    // and 5 / 3 = 1 is middle.
    int a = static_cast<int>(alignment);
    st.align = a % 3 == 0 ? TextAlign::Left : (a % 3 == 1 ? TextAlign::Center : TextAlign::Right);
    st.valign = a / 3 == 0 ? TextVAlign::Top : (a / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom);
    ctx.DrawTextCanvas(text, Canvas::ToPixels(LayoutRect()), st);
}

std::string Text::VisibleText() const { return richText ? StripTags(text) : text; }

std::string Text::StripTags(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            auto close = s.find('>', i);
            // Only tag-shaped runs (<color=#FF0000>, </color>, <b>) are markup; a lone '<' is text.
            if (close != std::string::npos && IsTag(s.substr(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

}  // namespace engine::ui
