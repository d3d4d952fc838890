/*
 * Splits text with colour tags into runs by scanning once with a stack of colours. An opening tag
 * pushes its colour and a closing tag pops back to the enclosing one; pending text is flushed
 * before either, while its own colour is still on top. Stripping tags runs the same parser and
 * joins the pieces, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <optional>

namespace engine {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        auto hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (!hi || !lo) return std::nullopt;
        // "#FF8000" gives 255, 128 and 0 over 255, so about 1, 0.5 and 0; alpha keeps its preset 1
        // unless two more digits follow.
        ch[i / 2] = (*hi * 16 + *lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

}  // namespace

std::vector<TextRun> ParseColorTags(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        // Neighbouring runs of equal colour are joined, so a tag repeating the current colour does
        // not split the text.
        if (!runs.empty() && runs.back().color == stack.back())
            runs.back().text += current;
        else
            runs.push_back({current, stack.back()});
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::string_view rest = text.substr(i);
            if (rest.starts_with(kOpen)) {
                auto end = rest.find('>');
                if (end != std::string_view::npos) {
                    std::string_view value = rest.substr(kOpen.size(), end - kOpen.size());
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    if (auto c = ParseHexColor(value)) {
                        flush();
                        stack.push_back(*c);
                        i += end + 1;
                        continue;
                    }
                }
            } else if (rest.starts_with(kClose) && stack.size() > 1) {
                flush();
                stack.pop_back();
                i += kClose.size();
                continue;
            }
        }
        // A '<' that starts no valid tag lands here as one character, and the rest of it follows
        // as plain text.
        current += text[i++];
    }
    flush();
    return runs;
}

std::string StripColorTags(std::string_view text) {
    std::string out;
    for (auto& r : ParseColorTags(text, Color{})) out += r.text;
    return out;
}

}  // namespace engine
