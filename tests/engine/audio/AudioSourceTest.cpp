/*
 * Checks how sources keep time when no audio device is open, and what the built-in clips contain.
 * The source tests share a fixture that closes the audio system and makes a scene current;
 * stepping that scene's frames then moves playback on, at 60 frames a second, so no test waits on
 * a real clock. The library tests need no scene and look straight at the 16-bit samples.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// A constant-level clip at 44100 samples a second: 0.5 s gives 22050 samples.
AudioClipPtr ClipOf(float seconds) {
    return std::make_shared<AudioClip>("test", std::vector<std::int16_t>(std::size_t(seconds * 44100), 1000));
}

// Listener volume and the open device are shared by the whole process, so SetUp resets both before
// each test.
class SilentSources : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::Close();
        AudioSystem::SetListenerVolume(1);
        scene.MakeCurrent();
        src = scene.CreateObject("Speaker")->AddComponent<AudioSource>();
        src->clip = ClipOf(0.5f);
    }
    Scene scene;
    AudioSource* src = nullptr;
};

TEST_F(SilentSources, PlayRunsForTheClipLengthInRealTime) {
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    scene.StepFrames(24);  // 0.4 s
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.4f, 1e-3);
    // 24 + 7 = 31 frames, about 0.517 s; the time then falls back to exactly 0.
    scene.StepFrames(7);  // past 0.5 s
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);

    // The clip runs in unscaled time: a paused game does not hold sounds.
    src->Play();
    scene.time.timeScale = 0;
    scene.StepFrames(31);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SilentSources, PlayAgainRestartsAndStopEnds) {
    src->Play();
    scene.StepFrames(24);
    src->Play();  // from the start again
    EXPECT_NEAR(src->time(), 0, 1e-6);
    // Without the restart this would be frame 48, 0.8 s into a 0.5 s clip, and the source would
    // have ended.
    scene.StepFrames(24);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    src->Stop();  // stopping a stopped source is harmless
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SilentSources, LoopingPlaysUntilStoppedAndWrapsItsTime) {
    src->loop = true;
    src->Play();
    scene.StepFrames(45);  // 0.75 s of a 0.5 s clip
    EXPECT_TRUE(src->isPlaying());
    // 0.75 s less one full pass of 0.5 s leaves 0.25 s.
    EXPECT_NEAR(src->time(), 0.25f, 1e-3);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SilentSources, NoClipPlaysNothingAndDeactivationStops) {
    src->clip = nullptr;
    src->Play();
    EXPECT_FALSE(src->isPlaying());

    src->clip = ClipOf(2);
    // Looping, and with no frame stepped afterwards, so only the deactivation can have ended it,
    // and at once.
    src->loop = true;
    src->Play();
    src->gameObject->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SilentSources, ListenerVolumeIsClampedAndSourcesAreListed) {
    AudioListener::SetVolume(2);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(-1);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // Put back to full, since the volume outlives this test.
    AudioListener::SetVolume(1);
    const auto& all = AudioSource::All();
    EXPECT_NE(std::find(all.begin(), all.end(), src), all.end());
}

TEST(ClipLibrary, EveryBuiltInSoundIsDistinctAndAudible) {
    auto& lib = AudioClipLibrary::Shared();
    EXPECT_EQ(lib.Get("no such sound"), nullptr);
    EXPECT_THROW(lib.Require("no such sound"), std::out_of_range);
    std::vector<AudioClipPtr> clips;
    for (const auto& name : AudioClipLibrary::BuiltInNames()) {
        auto c = lib.Get(name);
        ASSERT_NE(c, nullptr) << name;
        // Compares pointers: a second Get must hand out the same clip object.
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
        ASSERT_EQ(s.size(), std::size_t(c->length() * 44100)) << c->name();
        int peak = 0;
        // Widened to int before abs, so -32768 counts as 32768 and fails the clipping check just
        // as 32767 does.
        for (auto v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 8000) << c->name() << " is too quiet";
        EXPECT_LT(peak, 32767) << c->name() << " clips";
        // No click at either end.
        EXPECT_LT(std::abs(int(s.front())), 500) << c->name();
        EXPECT_LT(std::abs(int(s.back())), 500) << c->name();
    }
    // The variants of one kind differ from each other.
    for (const char* kind : {"miss", "punch", "chop", "step", "ghost"}) {
        // Compares whole sample vectors, though only variants 1 and 2 of each kind.
        auto a = lib.Get(std::string(kind) + "1")->samples(), b = lib.Get(std::string(kind) + "2")->samples();
        EXPECT_NE(a, b) << kind;
    }
}

TEST(ClipLibrary, LoopsMeetThemselvesWithoutAJump) {
    for (const char* name : {"theme", "ambient"}) {
        const auto& s = AudioClipLibrary::Shared().Get(name)->samples();
        ASSERT_FALSE(s.empty());
        // A loop plays the last sample and then the first, so this is the step heard at the seam.
        // It may equal the largest step inside the clip but not exceed it: with 900 inside, 900
        // passes and 901 fails.
        int jump = std::abs(int(s.front()) - int(s.back()));
        int typical = 0;  // the largest step between neighbouring samples elsewhere
        for (std::size_t i = 1; i < s.size(); ++i) typical = std::max(typical, std::abs(int(s[i]) - int(s[i - 1])));
        EXPECT_LE(jump, typical) << name;
    }
}

}  // namespace
