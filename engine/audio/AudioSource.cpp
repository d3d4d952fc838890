/*
 * Plays a clip through the current backend while keeping time itself. Play notes the start time
 * and the voice it was given, and isPlaying and time work from the scene's clock, not from the
 * device. LateUpdate calls Sync to pass on volume changes and let go of ended voices. Each source
 * is in a shared registry from construction to destruction.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> r;
    return r;
}
}  // namespace

AudioSource::AudioSource() { Registry().push_back(this); }

AudioSource::~AudioSource() {
    if (_voice >= 0) AudioSystem::Backend().Stop(_voice);
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

double AudioSource::Now() const {
    if (gameObject) return gameObject->scene().time.unscaledTime;
    if (auto* s = Scene::Current()) return s->time.unscaledTime;
    return 0;
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;  // nothing to play, as a source without a clip plays nothing
    _playing = true;
    _start = Now();
    float v = std::clamp(volume, 0.0f, 1.0f);
    // The silent backend gives -1; the source still counts as playing until the clip's length has
    // passed.
    _voice = AudioSystem::Backend().Play(*clip, loop, v);
    _applied = v;
}

void AudioSource::Stop() {
    if (_voice >= 0) AudioSystem::Backend().Stop(_voice);
    _voice = -1;
    _playing = false;
}

bool AudioSource::isPlaying() const {
    if (!_playing || !clip) return false;
    if (loop) return true;
    return Now() - _start < clip->length();
}

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    double t = Now() - _start;
    // A 20 s loop started 45 s ago reports 5 s.
    if (loop && clip->length() > 0) t = std::fmod(t, double(clip->length()));
    return float(t);
}

void AudioSource::Sync() {
    if (_voice < 0) return;
    AudioSystem::Backend().Update();
    // The clock decides the end, but a voice the device still plays is kept and checked again at
    // the next Sync.
    if (!isPlaying()) {
        // The clip has run out: let the voice go so the device can reuse it.
        if (!AudioSystem::Backend().VoicePlaying(_voice)) _voice = -1;
        _playing = false;
        return;
    }
    float v = std::clamp(volume, 0.0f, 1.0f);
    if (v != _applied) {
        AudioSystem::Backend().SetVolume(_voice, v);
        _applied = v;
    }
}

void AudioSource::LateUpdate() { Sync(); }

}  // namespace engine
