#include "engine/audio/Synth.h"

namespace engine::synth {

Buf Silence(float seconds) { return Buf(std::size_t(seconds * kRate), 0.0f); }

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// Attack then exponential decay.
float Perc(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Attack, sustain, release over a note of length `len`.
float Asr(float t, float len, float attack, float release) {
    if (t < 0 || t > len + release) return 0;
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1;
    float r = t > len ? 1 - (t - len) / release : 1;
    return a * std::max(0.0f, r);
}

void Normalize(Buf& b, float peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m > 1e-6f)
        for (float& v : b) v *= peak / m;
}

// Short fades so no clip starts or ends with a click.
void Edges(Buf& b, float fadeIn, float fadeOut) {
    std::size_t in = std::min(b.size(), std::size_t(fadeIn * kRate));
    std::size_t out = std::min(b.size(), std::size_t(fadeOut * kRate));
    for (std::size_t i = 0; i < in; ++i) b[i] *= float(i) / in;
    for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(i) / out;
}

// Writes into a buffer, wrapping around its end when `wrap` is set (seamless loops).
void Put(Buf& b, long i, float v, bool wrap) {
    if (wrap) {
        long n = long(b.size());
        b[std::size_t(((i % n) + n) % n)] += v;
    } else if (i >= 0 && i < long(b.size())) {
        b[std::size_t(i)] += v;
    }
}

// A plucked string (Karplus-Strong): warm, decays by itself.
void Pluck(Buf& b, float start, float freq, float amp, float seconds, std::uint32_t seed, bool wrap, float brightness) {
    Noise n(seed);
    int period = std::max(2, int(kRate / freq));
    std::vector<float> line(period);
    OnePole lp;
    for (auto& v : line) v = lp.Low(n(), 2000 + brightness * 6000);
    long s0 = long(start * kRate);
    long count = long(seconds * kRate);
    int idx = 0;
    for (long i = 0; i < count; ++i) {
        int next = (idx + 1) % period;
        float out = line[idx];
        line[idx] = 0.4985f * (line[idx] + line[next]);
        idx = next;
        float fade = i > count - 2000 ? (count - i) / 2000.0f : 1;
        Put(b, s0 + i, out * amp * fade, wrap);
    }
}

// An FM bell or electric-piano tone.
void Bell(Buf& b, float start, float freq, float amp, float decay, float ratio, float index, bool wrap) {
    long s0 = long(start * kRate);
    long count = long(decay * 6 * kRate);
    Oscillator modulator(double(kTau) * freq * ratio / kRate);
    const double fall = std::exp(-1.0 / (double(decay) * 0.5 * kRate));
    double depth = index;
    for (long i = 0; i < count; ++i) {
        float t = i / kRate;
        float env = Perc(t, 0.003f, decay);
        float mod = float(depth * modulator.Next());
        depth *= fall;
        Put(b, s0 + i, amp * env * std::sin(kTau * freq * t + mod), wrap);
    }
}

// A soft sustained chord voice: a few partials, slightly detuned, with a slow swell.
void Pad(Buf& b, float start, float len, float freq, float amp, bool wrap) {
    long s0 = long(start * kRate);
    float release = 0.8f;
    long count = long((len + release) * kRate);
    // Four partials, each a pair slightly detuned up and down (the lower one a radian ahead per
    // partial number).
    std::vector<Oscillator> up, down;
    for (int h = 1; h <= 4; ++h) {
        up.emplace_back(double(kTau) * freq * h * 1.0015 / kRate);
        down.emplace_back(double(kTau) * freq * h * 0.9985 / kRate, double(h));
    }
    for (long i = 0; i < count; ++i) {
        float t = i / kRate;
        float env = Asr(t, len, 0.35f, release);
        float v = 0;
        for (int h = 1; h <= 4; ++h) {
            float a = 1.0f / (h * h);
            v += a * float(up[h - 1].Next() + down[h - 1].Next());
        }
        Put(b, s0 + i, amp * env * v * 0.5f, wrap);
    }
}

// A warm tone of a few partials with a vibrato (the win and lose tunes).
void Horn(Buf& b, float start, float len, float freq, float amp, float vibrato) {
    long s0 = long(start * kRate);
    long count = long((len + 0.15f) * kRate);
    float phase = 0;
    for (long i = 0; i < count; ++i) {
        float t = i / kRate;
        float f = freq * (1 + vibrato * std::sin(kTau * 5.0f * t) * std::min(1.0f, t / 0.3f));
        phase += kTau * f / kRate;
        float env = Asr(t, len, 0.02f, 0.15f);
        float v =
            std::sin(phase) + 0.45f * std::sin(2 * phase) + 0.2f * std::sin(3 * phase) + 0.08f * std::sin(4 * phase);
        Put(b, s0 + i, amp * env * v, false);
    }
}

// A small room: comb filters and an all-pass. With `wrap` the buffer is run twice so the
// reverb's tail from the end of a loop rings into its start.
void Reverb(Buf& b, float mix, bool wrap) {
    const int combs[4] = {1557, 1617, 1491, 1422};
    const int allpass = 556;
    std::vector<std::vector<float>> lines;
    for (int c : combs) lines.emplace_back(c, 0.0f);
    std::vector<float> ap(allpass, 0.0f);
    std::vector<int> pos(4, 0);
    int apPos = 0;
    int passes = wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < b.size(); ++i) {
            float in = b[i];
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                float y = lines[k][pos[k]];
                lines[k][pos[k]] = in + y * 0.78f;
                pos[k] = (pos[k] + 1) % combs[k];
                sum += y;
            }
            float y = ap[apPos];
            float out = -sum * 0.25f + y;
            ap[apPos] = sum * 0.25f + y * 0.5f;
            apPos = (apPos + 1) % allpass;
            // In place: a sample is read for the last time just before it is mixed, so the
            // reverb needs no second buffer of the clip's length.
            if (pass == passes - 1) b[i] = in * (1 - mix * 0.5f) + out * mix;
        }
    }
}

}  // namespace engine::synth
