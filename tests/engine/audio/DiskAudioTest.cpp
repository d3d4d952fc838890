// Plays through the real mixer backend into SDL's disk audio driver and reads what came out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Output {
    std::size_t bytes = 0;
    int peak = 0;
};

Output ReadOutput(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> data((std::istreambuf_iterator<char>(in)), {});
    Output o;
    o.bytes = data.size();
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        std::int16_t v;
        std::memcpy(&v, &data[i], 2);
        o.peak = std::max(o.peak, std::abs(int(v)));
    }
    return o;
}

// A short tone as loud as the game's effects (peak 0.75), faded at both ends.
AudioClipPtr Tone() {
    return std::make_shared<AudioClip>("tone", 0.22f, [] {
        synth::Buf b = synth::Silence(0.22f);
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = std::sin(synth::kTau * 440 * (i / synth::kRate));
        synth::Normalize(b, 0.75f);
        synth::Edges(b, 0.0003f, 0.02f);
        return b;
    });
}

struct Case {
    const char* name;
    float listener;
    float source;
    bool audible;
};

class DiskAudio : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        file = std::filesystem::temp_directory_path() /
               ("fenwatch_disk_audio_" + std::to_string(::getpid()) + "_" + GetParam().name + ".raw");
        std::filesystem::remove(file);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // write ahead of real time
        AudioSystem::Close();
    }
    void TearDown() override {
        AudioSystem::Close();
        AudioSystem::SetListenerVolume(1);
        unsetenv("SDL_AUDIODRIVER");
        std::filesystem::remove(file);
    }
    // The device runs its own thread: wait, boundedly, until it has written past the clip and,
    // for a clip that should be heard, until its samples have come out. A loaded machine can be
    // slow to schedule the device, so the wait looks at what was written, not at the clock.
    Output WaitForOutput(std::size_t bytes, bool audible) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        Output out;
        while (std::chrono::steady_clock::now() < deadline) {
            out = ReadOutput(file);
            if (out.bytes >= bytes && (!audible || out.peak > 3000)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return out;
    }
    // After `before` bytes of output, a clip of `seconds` must come out whole, heard or silent
    // as the case says. Closes the device.
    void ExpectClipOutput(std::size_t before, float seconds) {
        const Case& c = GetParam();
        // The clip's length of mono 16-bit output, plus a margin for the device's buffer.
        std::size_t clipBytes = std::size_t(seconds * 44100) * 2;
        WaitForOutput(before + clipBytes + 64 * 1024, c.audible);
        AudioSystem::Close();
        Output out = ReadOutput(file);
        ASSERT_GE(out.bytes, before + clipBytes);
        if (c.audible)
            EXPECT_GT(out.peak, 3000) << c.name;
        else
            EXPECT_EQ(out.peak, 0) << c.name;
    }
    std::filesystem::path file;
};

TEST_P(DiskAudio, AnEffectReachesTheOutputOnlyWhenItIsHeard) {
    const Case& c = GetParam();
    ASSERT_TRUE(AudioSystem::OpenDevice()) << "the disk audio driver should always open";
    ASSERT_FALSE(AudioSystem::IsSilent());
    Scene scene;
    scene.MakeCurrent();
    auto* src = scene.CreateObject("Speaker")->AddComponent<AudioSource>();
    src->clip = Tone();
    src->clip->samples();  // synthesise first, so the device's clock starts at Play
    src->volume = c.source;
    AudioListener::SetVolume(c.listener);

    src->Play();
    std::error_code ec;
    std::size_t before = std::filesystem::file_size(file, ec);
    ExpectClipOutput(before, src->clip->length());
}

TEST_P(DiskAudio, AClipStillBeingMadeStartsOnceItIsMadeAtItsVolume) {
    const Case& c = GetParam();
    ASSERT_TRUE(AudioSystem::OpenDevice());
    // A generator that takes its time, as the music does on the preload worker.
    auto clip = std::make_shared<AudioClip>("slow_tone", 0.2f, [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::vector<float> s(8820);
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.8f * std::sin(float(i) * 0.06f);
        return s;
    });
    AudioListener::SetVolume(c.listener);
    auto& backend = AudioSystem::Backend();
    int voice = backend.Play(*clip, false, c.source);
    EXPECT_FALSE(clip->ready()) << "Play waited for the samples";
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(backend.VoicePlaying(voice)) << "a waiting voice counts as playing";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!clip->ready() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(clip->ready()) << "nobody made the samples";
    std::error_code ec;
    std::size_t before = std::filesystem::file_size(file, ec);
    backend.Update();
    ExpectClipOutput(before, clip->length());
}

// A steady tone: its peak in the output shows the volume it was mixed at.
AudioClipPtr Tone(const char* name, float seconds) {
    std::vector<std::int16_t> s(std::size_t(seconds * 44100));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::int16_t(std::lround(20000 * std::sin(float(i) * 0.06f)));
    return std::make_shared<AudioClip>(name, std::move(s));
}

TEST_P(DiskAudio, TheOutputLevelIsTheSourceTimesTheListener) {
    const Case& c = GetParam();
    ASSERT_TRUE(AudioSystem::OpenDevice());
    auto clip = Tone("tone", 0.2f);
    AudioListener::SetVolume(c.listener);
    std::error_code ec;
    std::size_t before = std::filesystem::file_size(file, ec);
    ASSERT_GE(AudioSystem::Backend().Play(*clip, false, c.source), 0);
    std::size_t clipBytes = std::size_t(clip->length() * 44100) * 2;
    WaitForOutput(before + clipBytes + 64 * 1024, c.audible);
    AudioSystem::Close();
    const double expected = 20000.0 * c.listener * c.source;
    EXPECT_NEAR(ReadOutput(file).peak, expected, 20000 * 0.02 + 2) << c.name;
}

// A looping voice plays past its clip's end until it is stopped; a voice that does not loop ends
// with its clip and its voice is free again.
TEST(DiskAudioVoices, ALoopPlaysUntilStoppedAndAnEffectEndsWithItsClip) {
    auto file = std::filesystem::temp_directory_path() / ("fenwatch_disk_voices_" + std::to_string(::getpid()));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    AudioSystem::Close();
    ASSERT_TRUE(AudioSystem::OpenDevice());
    auto& backend = AudioSystem::Backend();
    auto loop = Tone("loop", 0.05f), effect = Tone("effect", 0.05f);
    int looping = backend.Play(*loop, true, 1);
    int once = backend.Play(*effect, false, 1);
    ASSERT_GE(looping, 0);
    ASSERT_GE(once, 0);
    EXPECT_NE(looping, once);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (backend.VoicePlaying(once) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(backend.VoicePlaying(once)) << "the effect never ended";
    EXPECT_TRUE(backend.VoicePlaying(looping)) << "the loop ended with its clip";
    backend.Stop(looping);
    EXPECT_FALSE(backend.VoicePlaying(looping));
    // The handle of an ended sound stops nothing else.
    int next = backend.Play(*effect, true, 1);
    backend.Stop(once);
    EXPECT_TRUE(backend.VoicePlaying(next));
    AudioSystem::Close();
    unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Volumes, DiskAudio,
                         ::testing::Values(Case{"full", 1, 1, true}, Case{"listener_off", 0, 1, false},
                                           Case{"source_off", 1, 0, false}, Case{"half_source", 1, 0.5f, true},
                                           Case{"half_listener", 0.5f, 1, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
