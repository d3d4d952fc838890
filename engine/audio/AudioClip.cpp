/*
 * Holds a clip's samples, either given outright or made by a generator on first reading. The
 * length is fixed in the constructor, so it is known before a generator has run. Float input is
 * converted by ToPcm, and samples() is where a generator runs.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextClip{1};
}

// _count reads the member _samples, since the parameter has already been moved from by then.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _count(_samples.size()),
      _rate(sampleRate > 0 ? sampleRate : kDefaultRate),
      _id(g_nextClip++) {
    _ready = true;
}

AudioClip::AudioClip(std::string name, float seconds, Generator generator, int sampleRate)
    : _name(std::move(name)),
      _count(0),
      _rate(sampleRate > 0 ? sampleRate : kDefaultRate),
      _generator(std::move(generator)),
      _id(g_nextClip++) {
    _count = std::size_t(std::max(0.0f, seconds) * _rate);
}

namespace {
// 0.5 becomes 16384 and -1 becomes -32767.
std::int16_t ToPcm(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }
}  // namespace

const std::vector<std::int16_t>& AudioClip::samples() const {
    // Other threads wait here while the first one synthesises, so the work is not done twice.
    std::call_once(_once, [this] {
        if (!_generator) return;
        std::vector<float> f = _generator();
        _samples.assign(_count, 0);
        for (std::size_t i = 0; i < _count && i < f.size(); ++i) _samples[i] = ToPcm(f[i]);
        _generator = nullptr;
    });
    // Pairs with the acquire load in ready(): a thread that sees true also sees the finished
    // samples.
    _ready.store(true, std::memory_order_release);
    return _samples;
}

bool AudioClip::generated() const { return !_generator; }

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, const std::vector<float>& samples, int sampleRate) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) pcm[i] = ToPcm(samples[i]);
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm), sampleRate);
}

}  // namespace engine
