#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr int kVoices = 32;

// Plays sources on SDL2_mixer channels. A handle is channel + 256 x the channel's use count,
// so a source that lost its channel to another cannot stop the newer sound.
class MixerAudioBackend : public AudioBackend {
public:
    MixerAudioBackend(int rate, int channels) : _rate(rate), _channels(channels) {
        Mix_AllocateChannels(kVoices);
        _generation.assign(kVoices, 0);
    }
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [id, c] : _chunks) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool IsSilent() const override { return false; }

    int Play(const AudioClip& clip, bool loop, float volume) override {
        Update();
        // A shared clip still being synthesised (on the preload worker) does not hold up the
        // caller: its voice is kept and starts in Update once the samples are made.
        auto waiting = clip.ready() ? nullptr : clip.weak_from_this().lock();
        Mix_Chunk* chunk = waiting ? nullptr : ChunkFor(clip);
        if (!waiting && !chunk) return -1;
        // Pick the voice and set its volume before it starts: the device thread may mix the
        // first buffer at once, and must not hear the voice's previous volume.
        int ch = -1;
        for (int i = 0; i < kVoices && ch < 0; ++i)
            if (Free((_next + i) % kVoices)) ch = (_next + i) % kVoices;
        if (ch < 0) {
            // Every voice busy: the newest sound takes the place of the one started longest ago.
            ch = _next;
            Mix_HaltChannel(ch);
        }
        _pending.erase(ch);
        _next = (ch + 1) % kVoices;
        Mix_Volume(ch, ToMix(volume));
        if (waiting) {
            // Nobody may be making it yet: a helper makes it (or waits for whoever does).
            if (!_makers.count(clip.id()))
                _makers.emplace(clip.id(), Maker{waiting, std::jthread([waiting] { waiting->samples(); })});
            _pending[ch] = {std::move(waiting), loop};
        } else if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0)
            return -1;
        ++_generation[ch];
        return ch + 256 * (_generation[ch] & 0x3FFFFF);
    }
    void Stop(int voice) override {
        if (!Owns(voice)) return;
        Mix_HaltChannel(voice % 256);
        _pending.erase(voice % 256);
    }
    void SetVolume(int voice, float volume) override {
        if (Owns(voice)) Mix_Volume(voice % 256, ToMix(volume));
    }
    void SetMasterVolume(float volume) override { Mix_MasterVolume(ToMix(volume)); }
    bool VoicePlaying(int voice) const override {
        return Owns(voice) && (Mix_Playing(voice % 256) || _pending.count(voice % 256));
    }
    void Update() override {
        std::erase_if(_makers, [](const auto& m) { return m.second.clip->ready(); });
        for (auto it = _pending.begin(); it != _pending.end();) {
            if (!it->second.clip->ready()) {
                ++it;
                continue;
            }
            if (Mix_Chunk* chunk = ChunkFor(*it->second.clip))
                Mix_PlayChannel(it->first, chunk, it->second.loop ? -1 : 0);
            it = _pending.erase(it);
        }
    }

private:
    static int ToMix(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
    bool Owns(int voice) const {
        if (voice < 0) return false;
        int ch = voice % 256;
        return ch < kVoices && int(_generation[ch] & 0x3FFFFF) == voice / 256;
    }
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        if (auto it = _chunks.find(clip.id()); it != _chunks.end()) return it->second.chunk;
        const auto& in = clip.samples();
        if (auto shared = clip.weak_from_this().lock(); shared && clip.sampleRate() == _rate && _channels == 1) {
            // The device plays the clip as it is: the chunk reads the clip's own samples (fixed
            // once made), which the entry keeps alive, instead of a copy.
            Entry e;
            e.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(in.data())),
                                        Uint32(in.size() * sizeof(std::int16_t)));
            if (!e.chunk) return nullptr;
            e.clip = std::move(shared);
            return (_chunks[clip.id()] = std::move(e)).chunk;
        }
        // Resample (linear) to the device rate and copy to every device channel.
        double ratio = double(clip.sampleRate()) / _rate;
        std::size_t frames = std::size_t(in.size() / ratio);
        Entry e;
        e.pcm.resize(frames * _channels);
        for (std::size_t i = 0; i < frames; ++i) {
            double pos = i * ratio;
            std::size_t k = std::size_t(pos);
            double f = pos - k;
            double a = k < in.size() ? in[k] : 0, b = k + 1 < in.size() ? in[k + 1] : a;
            auto s = std::int16_t(std::lround(a + (b - a) * f));
            for (int c = 0; c < _channels; ++c) e.pcm[i * _channels + c] = s;
        }
        e.chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(e.pcm.data()), Uint32(e.pcm.size() * sizeof(std::int16_t)));
        if (!e.chunk) return nullptr;
        auto& slot = _chunks[clip.id()];
        slot = std::move(e);
        // The vector's buffer did not move with it; the chunk still points at it.
        return slot.chunk;
    }
    struct Entry {
        std::vector<std::int16_t> pcm;
        AudioClipPtr clip;  // the clip whose samples the chunk reads, when it plays them as they are
        Mix_Chunk* chunk = nullptr;
    };
    struct Waiting {
        AudioClipPtr clip;
        bool loop = false;
    };
    bool Free(int ch) const { return !Mix_Playing(ch) && !_pending.count(ch); }
    int _rate, _channels;
    std::map<int, Waiting> _pending;  // channel -> the clip it starts when its samples are made
    std::vector<unsigned> _generation;
    std::map<std::uint64_t, Entry> _chunks;
    int _next = 0;
    // The helpers making clips that voices wait for, let go once their clip is made. Declared
    // last: joined before the rest goes.
    struct Maker {
        AudioClipPtr clip;
        std::jthread thread;
    };
    std::map<std::uint64_t, Maker> _makers;
};

SilentAudioBackend g_silent;
std::unique_ptr<AudioBackend> g_device;
float g_listener = 1;

}  // namespace

bool AudioSystem::OpenDevice() {
    if (g_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("audio: no sound device, playing silently (") + SDL_GetError() + ")");
        return false;
    }
    // Every clip is mono: a mono device keeps one 16-bit copy of each sound, where a stereo one
    // kept the same samples twice (SDL spreads the mono stream to the speakers).
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        Debug::Log(std::string("audio: cannot open the sound device, playing silently (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS || rate <= 0 || channels <= 0) {
        Debug::Log("audio: the sound device wants an unsupported format, playing silently");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    g_device = std::make_unique<MixerAudioBackend>(rate, channels);
    g_device->SetMasterVolume(g_listener);
    return true;
}

void AudioSystem::Close() { g_device.reset(); }

AudioBackend& AudioSystem::Backend() { return g_device ? *g_device : static_cast<AudioBackend&>(g_silent); }

float AudioSystem::ListenerVolume() { return g_listener; }

void AudioSystem::SetListenerVolume(float volume) {
    g_listener = std::clamp(volume, 0.0f, 1.0f);
    Backend().SetMasterVolume(g_listener);
}

}  // namespace engine
