#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr int kVoices = 32;
constexpr int kRate = 44100;
constexpr int kMaxVolume = 128;  // SDL_MixAudioFormat's full volume

// Plays sources on kVoices voices of one SDL audio device (mono 16-bit at 44100 Hz; SDL converts
// to what the hardware wants). The device thread adds every playing voice into its buffer at the
// voice's volume times the master volume; the game thread changes voices under the device lock.
// A handle is voice + 256 x the voice's use count, so a source that lost its voice to another
// cannot stop the newer sound.
class DeviceAudioBackend : public AudioBackend {
public:
    DeviceAudioBackend() { _generation.assign(kVoices, 0); }
    ~DeviceAudioBackend() override {
        if (!_device) return;
        SDL_CloseAudioDevice(_device);  // the device thread is gone after this
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // The device whose callback is Mix with this backend, opened paused; starts it.
    void Adopt(SDL_AudioDeviceID device) {
        _device = device;
        SDL_PauseAudioDevice(_device, 0);
    }
    // The device callback: `self` is the backend, which outlives the open device.
    static void Mix(void* self, Uint8* stream, int len) {
        auto& b = *static_cast<DeviceAudioBackend*>(self);
        SDL_memset(stream, 0, std::size_t(len));
        for (Voice& v : b._voices) {
            if (!v.playing || !v.pcm) continue;
            const int volume = v.volume * b._master / kMaxVolume;
            int done = 0;
            while (done < len && v.playing) {
                if (v.at >= v.count) {
                    if (!v.loop || v.count == 0) {
                        v.playing = false;
                        break;
                    }
                    v.at = 0;
                }
                const int bytes = int(std::min<std::size_t>((v.count - v.at) * 2, std::size_t(len - done)) / 2 * 2);
                if (bytes <= 0) break;
                if (volume > 0)
                    SDL_MixAudioFormat(stream + done, reinterpret_cast<const Uint8*>(v.pcm + v.at), AUDIO_S16SYS,
                                       Uint32(bytes), volume);
                done += bytes;
                v.at += std::size_t(bytes) / 2;
            }
            // A sound ends once its last sample is out, as a loop never does.
            if (v.at >= v.count && !v.loop) v.playing = false;
        }
    }
    bool IsSilent() const override { return false; }

    int Play(const AudioClip& clip, bool loop, float volume) override {
        Update();
        // A shared clip still being synthesised (on the preload worker) does not hold up the
        // caller: its voice is kept and starts in Update once the samples are made.
        auto waiting = clip.ready() ? nullptr : clip.weak_from_this().lock();
        const Entry* entry = waiting ? nullptr : EntryFor(clip);
        if (!waiting && !entry) return -1;
        Lock lock(_device);
        int ch = -1;
        for (int i = 0; i < kVoices && ch < 0; ++i)
            if (Free((_next + i) % kVoices)) ch = (_next + i) % kVoices;
        // Every voice busy: the newest sound takes the place of the one started longest ago.
        if (ch < 0) ch = _next;
        _pending.erase(ch);
        _next = (ch + 1) % kVoices;
        // The voice's volume is set with its start: the device must not mix the first buffer
        // at the voice's previous volume.
        Voice& v = _voices[std::size_t(ch)];
        v = Voice{};
        v.volume = ToMix(volume);
        if (waiting) {
            // Nobody may be making it yet: a helper makes it (or waits for whoever does).
            if (!_makers.count(clip.id()))
                _makers.emplace(clip.id(), Maker{waiting, std::jthread([waiting] { waiting->samples(); })});
            _pending[ch] = {std::move(waiting), loop};
        } else {
            Start(v, *entry, loop);
        }
        ++_generation[std::size_t(ch)];
        return ch + 256 * int(_generation[std::size_t(ch)] & 0x3FFFFF);
    }
    void Stop(int voice) override {
        if (!Owns(voice)) return;
        Lock lock(_device);
        _voices[std::size_t(voice % 256)].playing = false;
        _pending.erase(voice % 256);
    }
    void SetVolume(int voice, float volume) override {
        if (!Owns(voice)) return;
        Lock lock(_device);
        _voices[std::size_t(voice % 256)].volume = ToMix(volume);
    }
    void SetMasterVolume(float volume) override {
        Lock lock(_device);
        _master = ToMix(volume);
    }
    bool VoicePlaying(int voice) const override {
        if (!Owns(voice)) return false;
        Lock lock(_device);
        return _voices[std::size_t(voice % 256)].playing || _pending.count(voice % 256);
    }
    void Update() override {
        std::erase_if(_makers, [](const auto& m) { return m.second.clip->ready(); });
        for (auto it = _pending.begin(); it != _pending.end();) {
            if (!it->second.clip->ready()) {
                ++it;
                continue;
            }
            const Entry* entry = EntryFor(*it->second.clip);
            Lock lock(_device);
            if (entry) Start(_voices[std::size_t(it->first)], *entry, it->second.loop);
            it = _pending.erase(it);
        }
    }

private:
    struct Lock {
        explicit Lock(SDL_AudioDeviceID d) : device(d) { SDL_LockAudioDevice(device); }
        ~Lock() { SDL_UnlockAudioDevice(device); }
        SDL_AudioDeviceID device;
    };
    // What a voice plays: the clip's own samples (fixed once made, kept alive by `clip`), or a
    // copy resampled to the device rate for a clip made at another rate.
    struct Entry {
        std::vector<std::int16_t> pcm;
        AudioClipPtr clip;
        const std::int16_t* data = nullptr;
        std::size_t count = 0;
    };
    struct Voice {
        const std::int16_t* pcm = nullptr;
        std::size_t count = 0, at = 0;
        int volume = kMaxVolume;
        bool loop = false, playing = false;
    };
    struct Waiting {
        AudioClipPtr clip;
        bool loop = false;
    };
    static int ToMix(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * kMaxVolume)); }
    static void Start(Voice& v, const Entry& e, bool loop) {
        v.pcm = e.data;
        v.count = e.count;
        v.at = 0;
        v.loop = loop;
        v.playing = e.count > 0;
    }
    bool Owns(int voice) const {
        if (voice < 0) return false;
        int ch = voice % 256;
        return ch < kVoices && int(_generation[std::size_t(ch)] & 0x3FFFFF) == voice / 256;
    }
    const Entry* EntryFor(const AudioClip& clip) {
        if (auto it = _entries.find(clip.id()); it != _entries.end()) return &it->second;
        const auto& in = clip.samples();
        Entry e;
        if (auto shared = clip.weak_from_this().lock(); shared && clip.sampleRate() == kRate) {
            e.data = in.data();
            e.count = in.size();
            e.clip = std::move(shared);
        } else {
            // Resample (linear) to the device rate.
            double ratio = double(clip.sampleRate()) / kRate;
            std::size_t frames = std::size_t(double(in.size()) / ratio);
            e.pcm.resize(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                double pos = double(i) * ratio;
                std::size_t k = std::size_t(pos);
                double f = pos - double(k);
                double a = k < in.size() ? in[k] : 0, b = k + 1 < in.size() ? in[k + 1] : a;
                e.pcm[i] = std::int16_t(std::lround(a + (b - a) * f));
            }
        }
        // The map node does not move: a copy's buffer stays where the voices point.
        Entry& slot = _entries[clip.id()] = std::move(e);
        if (!slot.clip) {
            slot.data = slot.pcm.data();
            slot.count = slot.pcm.size();
        }
        return &slot;
    }
    bool Free(int ch) const { return !_voices[std::size_t(ch)].playing && !_pending.count(ch); }

    SDL_AudioDeviceID _device = 0;
    // Read by the device thread under its lock.
    std::array<Voice, kVoices> _voices{};
    int _master = kMaxVolume;
    // The game thread's own.
    std::map<int, Waiting> _pending;  // voice -> the clip it starts when its samples are made
    std::vector<unsigned> _generation;
    std::map<std::uint64_t, Entry> _entries;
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
    // The backend exists before the device, so the callback always has it.
    auto backend = std::make_unique<DeviceAudioBackend>();
    // Every clip is mono: a mono device keeps one 16-bit copy of each sound, where a stereo one
    // kept the same samples twice (SDL spreads the mono stream to the speakers).
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &DeviceAudioBackend::Mix;
    want.userdata = backend.get();
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Debug::Log(std::string("audio: cannot open the sound device, playing silently (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    backend->Adopt(device);
    g_device = std::move(backend);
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
