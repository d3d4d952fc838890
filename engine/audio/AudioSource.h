#pragma once
// A sound emitter on an object: a clip, a volume in [0, 1], looping. Play starts the clip from
// the beginning (again, if it was playing); Stop ends it. isPlaying is true from Play until
// Stop, or until a clip that does not loop has run its length of real (unscaled) time. The
// volume may be changed at any moment (ramps); the change reaches the device within a frame.
// What is heard is volume x the listener volume. A source stops when its object is deactivated
// or destroyed.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds since Play (wrapped by the clip length when looping); 0 when stopped.
    float time() const;

    void LateUpdate() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

    // Every live source, in creation order (state reports).
    static const std::vector<AudioSource*>& All();

private:
    double Now() const;
    void Sync();
    int _voice = -1;
    bool _playing = false;
    double _start = 0;
    float _applied = -1;
};

}  // namespace engine
