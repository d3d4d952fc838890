#pragma once
// A sound in memory: mono 16-bit PCM samples at a sample rate (44100 by default). A clip can
// also be made from a generator of known length, which runs only when the samples are first
// read (the silent backend never reads them, so headless runs and tests synthesise nothing).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    static constexpr int kDefaultRate = 44100;

    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate = kDefaultRate);
    using Generator = std::function<std::vector<float>()>;
    // The generator's output is cut or padded to `seconds`.
    AudioClip(std::string name, float seconds, Generator generator, int sampleRate = kDefaultRate);
    // From samples in [-1, 1] (clipped beyond).
    static std::shared_ptr<AudioClip> FromFloat(std::string name, const std::vector<float>& samples,
                                                int sampleRate = kDefaultRate);

    const std::string& name() const { return _name; }
    const std::vector<std::int16_t>& samples() const;
    int sampleRate() const { return _rate; }
    float length() const { return _rate > 0 ? float(_count) / float(_rate) : 0; }
    bool generated() const;
    // True once the samples are made: reading them will not wait or synthesise (any thread).
    bool ready() const { return _ready.load(std::memory_order_acquire); }
    // Unique per clip ever made; keys the backend's caches.
    std::uint64_t id() const { return _id; }

private:
    std::string _name;
    mutable std::vector<std::int16_t> _samples;
    std::size_t _count;
    int _rate;
    mutable Generator _generator;
    mutable std::once_flag _once;
    mutable std::atomic<bool> _ready{false};
    std::uint64_t _id;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
