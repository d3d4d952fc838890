/*
 * Checks ParseColorTags, which splits text into runs of one colour each, against a table of
 * inputs, and StripColorTags, which gives the text without its tags. Tags that are broken or
 * unmatched stay in the text as ordinary characters.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::ParseColorTags;
using engine::TextRun;

namespace {

const Color kBase = Color::Hex(0x101010);
const Color kRed = Color::Hex(0xFF0000);
const Color kGreen = Color::Hex(0x00FF00);

// One row: the input text and the exact runs expected, in order. Text outside a span takes the
// base colour.
struct TagCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

class ColorTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(ColorTags, SplitsIntoRuns) {
    const auto& c = GetParam();
    EXPECT_EQ(ParseColorTags(c.text, kBase), c.runs) << c.name;
}

// A nested close returns to the colour outside it, so "c" is red again. Rejected tags do not split
// the text: with bad hex the opening tag opens nothing, so its close is kept too and one run
// remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTags,
    ::testing::Values(
        TagCase{"plain", "Day 3", {{"Day 3", kBase}}}, TagCase{"empty", "", {}},
        TagCase{"one span", "Wood: <color=#FF0000>5</color> left", {{"Wood: ", kBase}, {"5", kRed}, {" left", kBase}}},
        TagCase{"lower-case hex and alpha", "<color=#ff000080>x</color>", {{"x", Color{1, 0, 0, 128 / 255.0f}}}},
        TagCase{"quoted value", "<color=\"#00FF00\">go</color>", {{"go", kGreen}}},
        TagCase{"nested returns to outer",
                "<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
                {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", kBase}}},
        TagCase{"unclosed runs to the end", "<color=#00FF00>night", {{"night", kGreen}}},
        TagCase{"stray close kept as text", "a</color>b", {{"a</color>b", kBase}}},
        TagCase{"bad hex kept as text", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
        TagCase{"unterminated tag kept", "<color=#FF0000 x", {{"<color=#FF0000 x", kBase}}},
        TagCase{"other tags untouched", "<b>bold</b>", {{"<b>bold</b>", kBase}}},
        TagCase{"line breaks kept in runs", "<color=#FF0000>a\nb</color>", {{"a\nb", kRed}}}),
    [](const auto& param) {
        // Test names may hold just letters, digits and underscores, so other characters are
        // replaced: "one span" becomes "one_span". Names must still differ after this.
        std::string n = param.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ColorTags, StripLeavesTheShownText) {
    EXPECT_EQ(engine::StripColorTags("<color=#FF0000>12</color>:<color=#00FF00>30</color>"), "12:30");
    // A lone "<" and a close without an opening tag are not markup, so the text comes back
    // unchanged.
    EXPECT_EQ(engine::StripColorTags("1 < 2 </color>"), "1 < 2 </color>");
}

}  // namespace
