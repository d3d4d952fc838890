#pragma once
// Colour tags in interface texts: "<color=#RRGGBB>" (or #RRGGBBAA) ... "</color>", nestable.
// ParseColorTags splits a text into runs of one colour each; a tag that is not well formed is
// kept as plain text, and a stray closing tag too, so a text never loses characters it shows.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseColorTags(std::string_view text, Color base);
// The text without its colour tags.
std::string StripColorTags(std::string_view text);

}  // namespace engine
