#pragma once
// The machinery sounds are synthesised with: oscillators, deterministic noise, filters,
// envelopes, a plucked string, an FM bell, a pad, a horn and a small room reverb, writing into
// buffers of floats at the clips' default rate. What a sound is made of is the caller's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

inline constexpr float kRate = AudioClip::kDefaultRate;
inline constexpr float kTau = 6.28318530718f;

using Buf = std::vector<float>;

Buf Silence(float seconds);
float Midi(float note);

// Deterministic noise: every run synthesises the same sounds.
struct Noise {
    std::uint32_t s;
    explicit Noise(std::uint32_t seed) : s(seed * 2654435761u + 1) {}
    float operator()() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }
};

// Chamberlin state-variable filter.
struct Svf {
    float low = 0, band = 0;
    float Step(float x, float cutoff, float q, float* high = nullptr) {
        float f = 2 * std::sin(float(M_PI) * std::min(cutoff, kRate / 6) / kRate);
        low += f * band;
        float h = x - low - band / q;
        band += f * h;
        if (high) *high = h;
        return band;
    }
};

struct OnePole {
    float y = 0;
    float Low(float x, float cutoff) {
        float a = 1 - std::exp(-kTau * cutoff / kRate);
        y += a * (x - y);
        return y;
    }
};

// A sine by rotation instead of a sin() per sample: Next() gives sin(phase + n * step) for
// n = 0, 1, 2, ...; kept in double so that a clip's length of steps does not drift.
class Oscillator {
public:
    explicit Oscillator(double step, double phase = 0)
        : _c(std::cos(phase)), _s(std::sin(phase)), _dc(std::cos(step)), _ds(std::sin(step)) {}
    double Next() {
        const double out = _s;
        const double c = _c * _dc - _s * _ds;
        _s = _s * _dc + _c * _ds;
        _c = c;
        return out;
    }

private:
    double _c, _s, _dc, _ds;
};

// Attack then exponential decay.
float Perc(float t, float attack, float decay);
// Attack, sustain, release over a note of length `len`.
float Asr(float t, float len, float attack, float release);
void Normalize(Buf& b, float peak);
// Short fades so no clip starts or ends with a click.
void Edges(Buf& b, float fadeIn = 0.002f, float fadeOut = 0.01f);
// Writes into a buffer, wrapping around its end when `wrap` is set (seamless loops).
void Put(Buf& b, long i, float v, bool wrap);
// A plucked string (Karplus-Strong): warm, decays by itself.
void Pluck(Buf& b, float start, float freq, float amp, float seconds, std::uint32_t seed, bool wrap = false,
           float brightness = 0.5f);
// An FM bell or electric-piano tone.
void Bell(Buf& b, float start, float freq, float amp, float decay, float ratio = 3.5f, float index = 2.5f,
          bool wrap = false);
// A soft sustained chord voice: a few partials, slightly detuned, with a slow swell.
void Pad(Buf& b, float start, float len, float freq, float amp, bool wrap = false);
// A warm tone of a few partials with a vibrato.
void Horn(Buf& b, float start, float len, float freq, float amp, float vibrato = 0);
// A small room: comb filters and an all-pass. With `wrap` the buffer is run twice so the
// reverb's tail from the end of a loop rings into its start.
void Reverb(Buf& b, float mix, bool wrap);

}  // namespace engine::synth
