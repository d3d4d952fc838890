/*
 * Fills a clip library with the game's sounds and checks the samples themselves. Short sounds are
 * held to limits on length, loudness and quiet ends, and paired variants must differ. The two long
 * tunes are only checked for length there; the second test makes them directly and checks that the
 * end of each runs smoothly into its start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "game/art/GameSounds.h"

using namespace engine;

namespace {

TEST(GameSounds, EverySoundIsDistinctAndAudible) {
    AudioClipLibrary lib;
    GameSounds::AddTo(lib);
    EXPECT_EQ(lib.Get("no such sound"), nullptr);
    EXPECT_THROW(lib.Require("no such sound"), std::out_of_range);
    std::vector<AudioClipPtr> clips;
    for (const auto& name : GameSounds::Names()) {
        auto c = lib.Get(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c, lib.Get(name)) << name << " is kept, not made again";
        if (name == "theme" || name == "ambient") {
            EXPECT_GE(c->length(), 10.0f) << name;
            continue;  // long tunes; their loop seam is checked below
        }
        EXPECT_GT(c->length(), 0.03f) << name;
        EXPECT_LT(c->length(), 3.0f) << name;
        clips.push_back(c);
    }
    for (auto& c : clips) {
        const auto& s = c->samples();
        // One sample per tick at 44100 a second: a clip of 0.5 s must hold 22050.
        ASSERT_EQ(s.size(), std::size_t(c->length() * 44100)) << c->name();
        int peak = 0;
        // A sample of -32768 counts as 32768, so it fails the upper limit just as 32767 does.
        for (auto v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 8000) << c->name() << " is too quiet";
        EXPECT_LT(peak, 32767) << c->name() << " clips";
        // No click at either end.
        EXPECT_LT(std::abs(int(s.front())), 500) << c->name();
        EXPECT_LT(std::abs(int(s.back())), 500) << c->name();
    }
    // The variants of one kind differ from each other.
    for (const char* kind : {"miss", "punch", "chop", "step", "ghost"}) {
        // Plain auto copies the samples, so both lists outlast the pointers that Get returned.
        auto a = lib.Get(std::string(kind) + "1")->samples(), b = lib.Get(std::string(kind) + "2")->samples();
        EXPECT_NE(a, b) << kind;
    }
}

TEST(GameSounds, LoopsMeetThemselvesWithoutAJump) {
    for (const char* name : {"theme", "ambient"}) {
        auto clip = GameSounds::Make(name);
        ASSERT_NE(clip, nullptr) << name;
        const auto& s = clip->samples();
        ASSERT_FALSE(s.empty());
        // The step heard when playback wraps from the last sample to the first. If the largest
        // step inside the clip is 900, a wrap of 900 passes and 901 fails.
        int jump = std::abs(int(s.front()) - int(s.back()));
        int typical = 0;  // the largest step between neighbouring samples elsewhere
        for (std::size_t i = 1; i < s.size(); ++i) typical = std::max(typical, std::abs(int(s[i]) - int(s[i - 1])));
        EXPECT_LE(jump, typical) << name;
    }
}

}  // namespace
