#pragma once
// Where audio sources play. The silent backend plays nothing (headless runs, machines without a
// sound device); the mixer backend plays through SDL2_mixer. Sources keep their own state
// (playing, volume, timing), so the game behaves the same over either.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool IsSilent() const = 0;
    // Starts a clip; returns a voice handle (-1: not playing anywhere).
    virtual int Play(const AudioClip& clip, bool loop, float volume) = 0;
    // Each voice belongs to the handle it was given for; stale handles are ignored.
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual bool VoicePlaying(int voice) const = 0;
    // Starts the voices that wait for their clip's samples; the sources call it every frame.
    virtual void Update() {}
};

class SilentAudioBackend : public AudioBackend {
public:
    bool IsSilent() const override { return true; }
    int Play(const AudioClip&, bool, float) override { return -1; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetMasterVolume(float) override {}
    bool VoicePlaying(int) const override { return false; }
};

// The process's audio output, and the global listener volume that scales every source.
class AudioSystem {
public:
    // Tries to open the sound device through SDL2_mixer (SDL_AUDIODRIVER picks the driver);
    // stays silent when it cannot, logging why. Returns true when a device opened.
    static bool OpenDevice();
    // Back to the silent backend (closes the device).
    static void Close();
    static AudioBackend& Backend();
    static bool IsSilent() { return Backend().IsSilent(); }

    static float ListenerVolume();
    // Clamped to [0, 1].
    static void SetListenerVolume(float volume);
};

// The listener as game code spells it.
class AudioListener {
public:
    static float volume() { return AudioSystem::ListenerVolume(); }
    static void SetVolume(float v) { AudioSystem::SetListenerVolume(v); }
};

}  // namespace engine
