/*
 * Checks how sources start, run out, loop and stop with the audio device closed, and how the clip
 * library finds or makes clips. The fixture gives each test a current scene and a source holding a
 * half-second clip; the tests call Play, advance time with StepFrames and read isPlaying and time.
 * The audio system and the listener volume outlive a test, so SetUp resets both. The library test
 * uses no scene and counts calls to its generator instead.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

AudioClipPtr ClipOf(float seconds) {
    // The sample count is truncated to a whole number: 0.5 s gives 22050 samples, each the
    // constant 1000.
    return std::make_shared<AudioClip>("test", std::vector<std::int16_t>(std::size_t(seconds * 44100), 1000));
}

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
    // 24 + 7 = 31 frames of 1/60 s make about 0.517 s, just over the clip's length.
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
    // 48 frames since the first Play are 0.8 s, longer than the clip, so it still plays only
    // because the second Play reset its time.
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
    // A looping clip never runs out, so only the deactivation can end it.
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
    AudioListener::SetVolume(1);
    const auto& all = AudioSource::All();
    EXPECT_NE(std::find(all.begin(), all.end(), src), all.end());
}

// The source answers for its names only, makes each clip once and is listed for preloading;
// a clip added by hand is found before the source is asked.
TEST(ClipLibrary, ASourceMakesEachOfItsClipsOnce) {
    AudioClipLibrary lib;
    EXPECT_EQ(lib.Get("tone"), nullptr) << "a library without a source knows nothing";
    int made = 0;
    lib.SetSource({"tone", "broken"}, [&](const std::string& name) -> AudioClipPtr {
        // "broken" is a listed name whose generator yields null, so Get must pass that null on.
        if (name != "tone") return nullptr;
        ++made;
        return ClipOf(0.1f);
    });
    EXPECT_TRUE(lib.Has("tone"));
    EXPECT_FALSE(lib.Has("other"));
    EXPECT_EQ(made, 0) << "naming a clip makes nothing";
    auto tone = lib.Get("tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(lib.Get("tone"), tone);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(lib.Get("broken"), nullptr);
    EXPECT_EQ(lib.Get("other"), nullptr);
    EXPECT_THROW(lib.Require("other"), std::out_of_range);
    lib.Add(std::make_shared<AudioClip>("other", std::vector<std::int16_t>(100, 1)));
    EXPECT_NE(lib.Get("other"), nullptr);
    // Adding "other" by hand leaves the source's list, and its order, unchanged.
    EXPECT_EQ(lib.SourceNames(), (std::vector<std::string>{"tone", "broken"}));
}

}  // namespace
