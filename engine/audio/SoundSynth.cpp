// The game's sounds, made from oscillators, noise, filters and envelopes at start-up.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"

namespace engine {

namespace {

constexpr float kRate = AudioClip::kDefaultRate;
constexpr float kTau = 6.28318530718f;

using Buf = std::vector<float>;

// The length is cut down to whole samples, and the makers below add their voices onto these zeros.
Buf Silence(float seconds) { return Buf(std::size_t(seconds * kRate), 0.0f); }

// Equal temperament, twelve steps to the octave: note 69 gives 440 Hz, 81 gives 880 and 60 about
// 261.6. Fractional notes land between the keys.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// Deterministic noise: every run synthesises the same sounds.
struct Noise {
    std::uint32_t s;
    // The + 1 matters for seed 0: a xorshift state of zero would stay zero for good, and here seed
    // 0 starts at 1.
    explicit Noise(std::uint32_t seed) : s(seed * 2654435761u + 1) {}
    float operator()() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Scales the low 24 bits to about -1 to 1: 0 gives -1 and 0x7FFFFF gives 0.
        return (s & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }
};

// Chamberlin state-variable filter.
struct Svf {
    float low = 0, band = 0;
    // Returns the band-pass output and, when high is given, stores the high-pass there. The state
    // carries over between samples, so one filter must serve one signal, stepped once per sample.
    // A larger q lowers the damping and narrows the band.
    float Step(float x, float cutoff, float q, float* high = nullptr) {
        // The cap at a sixth of the rate keeps f at 2 * sin(pi / 6) = 1 or less; with a larger f
        // this filter can become unstable and blow up.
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
        // For a positive cutoff, a lies between 0 and 1, so y moves part of the way to x and
        // cannot overshoot it, however high the cutoff is.
        float a = 1 - std::exp(-kTau * cutoff / kRate);
        y += a * (x - y);
        return y;
    }
};

// Attack then exponential decay.
// A sine by rotation instead of a sin() per sample: Next() gives sin(phase + n * step) for
// n = 0, 1, 2, ...; kept in double so that a clip's length of steps does not drift.
class Oscillator {
public:
    explicit Oscillator(double step, double phase = 0)
        : _c(std::cos(phase)), _s(std::sin(phase)), _dc(std::cos(step)), _ds(std::sin(step)) {}
    double Next() {
        const double out = _s;
        // Turns the point (_c, _s) by one step with the angle-sum formulas. The new cosine waits
        // in c because the sine on the next line still needs the old one.
        const double c = _c * _dc - _s * _ds;
        _s = _s * _dc + _c * _ds;
        _c = c;
        return out;
    }

private:
    double _c, _s, _dc, _ds;
};

// Rises in a straight line to 1 over attack seconds, then falls to 1/e (about 0.37) after each
// further decay seconds. An attack of 0 skips the division and starts at full level.
float Perc(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Attack, sustain, release over a note of length `len`.
float Asr(float t, float len, float attack, float release) {
    // This return also covers a release of 0: past len it has already left, so the division by
    // release below is not reached. With len 0.14 and release 0.15, t = 0.215 gives r = 0.5.
    if (t < 0 || t > len + release) return 0;
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1;
    float r = t > len ? 1 - (t - len) / release : 1;
    return a * std::max(0.0f, r);
}

// Scales the loudest sample to peak, whatever the level of the voices added before, so it belongs
// after all mixing and reverb. A silent buffer is left alone, which avoids dividing by zero.
void Normalize(Buf& b, float peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m > 1e-6f)
        for (float& v : b) v *= peak / m;
}

// Short fades so no clip starts or ends with a click.
void Edges(Buf& b, float fadeIn = 0.002f, float fadeOut = 0.01f) {
    // Both fades are limited to the buffer's length, so a very short clip gets overlapping fades,
    // not an access out of range. A fade of zero samples skips its loop and so its division.
    std::size_t in = std::min(b.size(), std::size_t(fadeIn * kRate));
    std::size_t out = std::min(b.size(), std::size_t(fadeOut * kRate));
    for (std::size_t i = 0; i < in; ++i) b[i] *= float(i) / in;
    for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(i) / out;
}

// Writes into a buffer, wrapping around its end when `wrap` is set (seamless loops).
void Put(Buf& b, long i, float v, bool wrap) {
    if (wrap) {
        long n = long(b.size());
        // The second % handles a negative i, for which C++ gives a negative remainder: with n =
        // 10, i = -1 becomes -1, then 9. With wrap set the buffer must not be empty. Samples are
        // added, so voices can overlap, even with their own tails.
        b[std::size_t(((i % n) + n) % n)] += v;
    } else if (i >= 0 && i < long(b.size())) {
        b[std::size_t(i)] += v;
    }
}

// A plucked string (Karplus-Strong): warm, decays by itself.
void Pluck(Buf& b, float start, float freq, float amp, float seconds, std::uint32_t seed, bool wrap = false,
           float brightness = 0.5f) {
    Noise n(seed);
    // The delay line holds one period of the string, so the pitch is rounded to a whole number of
    // samples. At least 2 are kept so that a sample and its successor are different cells.
    int period = std::max(2, int(kRate / freq));
    std::vector<float> line(period);
    OnePole lp;
    // The string starts as filtered noise, and brightness sets how much treble the pluck has: 0.5
    // gives a cutoff of 5000 Hz, 0.15 gives 2900.
    for (auto& v : line) v = lp.Low(n(), 2000 + brightness * 6000);
    long s0 = long(start * kRate);
    long count = long(seconds * kRate);
    int idx = 0;
    for (long i = 0; i < count; ++i) {
        int next = (idx + 1) % period;
        float out = line[idx];
        // Averaging neighbours damps high partials faster than low ones, which is how the tone
        // mellows as it rings. The two weights add up to 0.997, so even the lowest partials slowly
        // die away.
        line[idx] = 0.4985f * (line[idx] + line[next]);
        idx = next;
        // The last 2000 samples ramp down so that the cut at count makes no click: 1000 samples
        // before the end the factor is 0.5. A note shorter than that starts below full level.
        float fade = i > count - 2000 ? (count - i) / 2000.0f : 1;
        Put(b, s0 + i, out * amp * fade, wrap);
    }
}

// An FM bell or electric-piano tone.
void Bell(Buf& b, float start, float freq, float amp, float decay, float ratio = 3.5f, float index = 2.5f,
          bool wrap = false) {
    long s0 = long(start * kRate);
    // After six decay times the envelope is down to about e^-6, or 0.0025, so stopping there is
    // hardly audible.
    long count = long(decay * 6 * kRate);
    Oscillator modulator(double(kTau) * freq * ratio / kRate);
    // The modulation depth shrinks by this factor per sample, with half the time constant of the
    // loudness. The bell therefore starts bright and turns into a nearly pure sine while it still
    // rings.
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
void Pad(Buf& b, float start, float len, float freq, float amp, bool wrap = false) {
    long s0 = long(start * kRate);
    float release = 0.8f;
    long count = long((len + release) * kRate);
    // Four partials, each a pair slightly detuned up and down (the lower one a radian ahead per
    // partial number).
    std::vector<Oscillator> up, down;
    // Each pair is 0.3% apart and beats slowly: for a 200 Hz note the first partial swells 0.6
    // times a second, the second 1.2 times.
    for (int h = 1; h <= 4; ++h) {
        up.emplace_back(double(kTau) * freq * h * 1.0015 / kRate);
        down.emplace_back(double(kTau) * freq * h * 0.9985 / kRate, double(h));
    }
    for (long i = 0; i < count; ++i) {
        float t = i / kRate;
        float env = Asr(t, len, 0.35f, release);
        float v = 0;
        // Partial h weighs 1 / h^2, so 1, 0.25, 0.11 and 0.06. Every oscillator must step once per
        // sample, even where the envelope is zero, or it would fall out of phase with the others.
        for (int h = 1; h <= 4; ++h) {
            float a = 1.0f / (h * h);
            v += a * float(up[h - 1].Next() + down[h - 1].Next());
        }
        Put(b, s0 + i, amp * env * v * 0.5f, wrap);
    }
}

// A warm tone of a few partials with a vibrato (the win and lose tunes).
void Horn(Buf& b, float start, float len, float freq, float amp, float vibrato = 0) {
    long s0 = long(start * kRate);
    long count = long((len + 0.15f) * kRate);
    float phase = 0;
    for (long i = 0; i < count; ++i) {
        float t = i / kRate;
        // The vibrato swings five times a second and reaches full width only after 0.3 s, so short
        // notes stay nearly steady.
        float f = freq * (1 + vibrato * std::sin(kTau * 5.0f * t) * std::min(1.0f, t / 0.3f));
        // The phase is summed from the current frequency. Computing sin(kTau * f * t) with a
        // changing f would bend the pitch by more than the vibrato asks, and more so as t grows.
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
    // The four delays differ in length so that their echoes do not pile up on the same samples as
    // one ringing pitch.
    const int combs[4] = {1557, 1617, 1491, 1422};
    const int allpass = 556;
    std::vector<std::vector<float>> lines;
    for (int c : combs) lines.emplace_back(c, 0.0f);
    std::vector<float> ap(allpass, 0.0f);
    std::vector<int> pos(4, 0);
    int apPos = 0;
    // In the wrapped case the first pass only fills the delay lines and leaves b untouched. The
    // second pass then reads the same dry signal with the loop's tail already in the lines.
    int passes = wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < b.size(); ++i) {
            float in = b[i];
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                float y = lines[k][pos[k]];
                // Each trip round a comb keeps 78% of the level, so ten trips leave about 8%. The
                // factor must stay below 1 or the echoes would grow.
                lines[k][pos[k]] = in + y * 0.78f;
                pos[k] = (pos[k] + 1) % combs[k];
                sum += y;
            }
            float y = ap[apPos];
            // The all-pass smears the combs' echoes in time without favouring any frequency. It
            // works on the average of the four combs, with a gain of 0.5.
            float out = -sum * 0.25f + y;
            ap[apPos] = sum * 0.25f + y * 0.5f;
            apPos = (apPos + 1) % allpass;
            // In place: a sample is read for the last time just before it is mixed, so the
            // reverb needs no second buffer of the clip's length.
            if (pass == passes - 1) b[i] = in * (1 - mix * 0.5f) + out * mix;
        }
    }
}

// ---------------------------------------------------------------- interface sounds

Buf Click() {
    Buf b = Silence(0.06f);
    Noise n(7);
    OnePole lp;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        float f = 1500 * std::exp(-t / 0.02f) + 900;
        float mod = 1.2f * std::exp(-t / 0.006f) * std::sin(kTau * f * 2.3f * t);
        // The noise burst fades with a 3 ms decay against 12 ms for the tone, so it is heard only
        // as the tick at the start.
        b[i] = std::sin(kTau * f * t + mod) * Perc(t, 0.0008f, 0.012f) + lp.Low(n(), 3000) * Perc(t, 0.0005f, 0.003f);
    }
    Normalize(b, 0.6f);
    Edges(b, 0.0005f, 0.01f);
    return b;
}

Buf Glide(float f0, float f1, float seconds) {
    Buf b = Silence(seconds);
    float phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        // The glide is over at 55% of the clip, and the rest holds the final pitch while the sound
        // dies away.
        float k = std::min(1.0f, t / (seconds * 0.55f));
        // Moves by ratio, which the ear hears as an even slide, and eases in and out at both ends.
        // From 620 to 1040 the midpoint is about 803 Hz, not 830. Both frequencies must be above
        // zero.
        float f = f0 * std::pow(f1 / f0, k * k * (3 - 2 * k));
        phase += kTau * f / kRate;
        float env = Perc(t, 0.004f, seconds * 0.3f);
        b[i] = env * (std::sin(phase) + 0.25f * std::sin(2 * phase) + 0.1f * std::sin(3 * phase));
    }
    Normalize(b, 0.55f);
    Edges(b);
    return b;
}

Buf Select() {
    Buf b = Glide(620, 1040, 0.16f);
    // The bell would ring for 0.3 s but Put drops what falls past the end of the clip. It also
    // raises the peak that Glide had set, so level and fades are applied again.
    Bell(b, 0.045f, 1568, 0.12f, 0.05f, 2.0f, 0.8f);
    Normalize(b, 0.55f);
    Edges(b);
    return b;
}

Buf Unselect() { return Glide(880, 470, 0.16f); }

// ---------------------------------------------------------------- battle and work

Buf Miss(int v) {
    float len = 0.26f + 0.04f * v;
    Buf b = Silence(len);
    Noise n(100 + v);
    Svf f;
    float lo = 350 + 120 * v, hi = 2200 + 500 * v;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate, k = t / len;
        // The exponent moves the top of the sweep forward: the cutoff peaks at about 42% of the
        // clip, while the loudness peaks at half.
        float cutoff = lo + (hi - lo) * std::sin(float(M_PI) * std::pow(k, 0.8f));
        float env = std::pow(std::sin(float(M_PI) * k), 1.5f);
        b[i] = f.Step(n(), cutoff, 2.5f) * env;
    }
    Normalize(b, 0.55f);
    Edges(b);
    return b;
}

Buf Punch(int v) {
    Buf b = Silence(0.26f);
    Noise n(200 + v);
    OnePole lp;
    float top = 150 + 25 * v, bottom = 50 + 6 * v;
    float phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        // The pitch drops quickly from top to bottom: for v = 1 from 175 Hz towards 56, with about
        // 37% of the gap left after 30 ms.
        float f = bottom + (top - bottom) * std::exp(-t / 0.03f);
        phase += kTau * f / kRate;
        float body = std::sin(phase) * Perc(t, 0.002f, 0.09f);
        float slap = lp.Low(n(), 1800 + 400 * v) * Perc(t, 0.0005f, 0.025f);
        // tanh bends the loud parts over smoothly instead of clipping them, which adds overtones
        // and makes the hit denser.
        b[i] = std::tanh(2.2f * (body + 0.7f * slap));
    }
    Normalize(b, 0.8f);
    Edges(b, 0.0005f, 0.02f);
    return b;
}

Buf Chop(int v) {
    Buf b = Silence(0.22f);
    Noise n(300 + v);
    Svf res;
    float f1 = 380 + 55 * v, f2 = 1050 + 140 * v;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        float hit = 0;
        // Only the high-pass output is used here, for the sharp crack of the blow; the returned
        // band-pass value is dropped.
        res.Step(n(), 4000, 0.7f, &hit);
        float wood = 0.9f * std::sin(kTau * f1 * t) * Perc(t, 0.0005f, 0.05f) +
                     0.5f * std::sin(kTau * f2 * t) * Perc(t, 0.0005f, 0.02f);
        b[i] = wood + 0.9f * hit * Perc(t, 0.0002f, 0.006f) + 0.25f * n() * Perc(t, 0.001f, 0.03f);
    }
    Reverb(b, 0.12f, false);
    Normalize(b, 0.75f);
    Edges(b, 0.0003f, 0.02f);
    return b;
}

Buf Heal() {
    Buf b = Silence(1.1f);
    const float notes[] = {72, 76, 79, 84, 88};
    // The bells enter 70 ms apart, the last at 0.28 s. They ring for up to 1.32 s and are cut at
    // the end of the clip, which is why the fade-out below is as long as 0.1 s.
    for (int i = 0; i < 5; ++i) Bell(b, 0.07f * i, Midi(notes[i]), 0.3f, 0.22f, 2.0f, 1.2f);
    Pad(b, 0.0f, 0.45f, Midi(60), 0.08f);
    Reverb(b, 0.35f, false);
    Normalize(b, 0.6f);
    Edges(b, 0.002f, 0.1f);
    return b;
}

Buf Alarm() {
    Buf b = Silence(0.46f);
    Bell(b, 0.0f, Midi(84), 0.5f, 0.09f, 1.4f, 2.0f);
    Bell(b, 0.17f, Midi(79), 0.5f, 0.1f, 1.4f, 2.0f);
    Normalize(b, 0.7f);
    Edges(b, 0.001f, 0.04f);
    return b;
}

// Snow under a boot: a cloud of tiny crackles over a soft thud.
Buf Step(int v) {
    Buf b = Silence(0.16f);
    // Noise and grain placement draw from separate generators, so changing how much noise a grain
    // uses does not shift where the grains fall.
    Noise n(400 + v), place(500 + v);
    int grains = 28 + 6 * v;
    for (int g = 0; g < grains; ++g) {
        // The exponent crowds the grains towards the start. They begin between 8 and 108 ms, and
        // with at most 180 samples each they fade out on their own.
        float at = 0.008f + 0.1f * std::pow((place() + 1) * 0.5f, 1.4f);
        float amp = 0.3f + 0.7f * std::fabs(place());
        long s0 = long(at * kRate);
        int len = 60 + int(std::fabs(place()) * 120);
        OnePole lp;
        for (int i = 0; i < len; ++i) Put(b, s0 + i, amp * lp.Low(n(), 2600 + 500 * v) * (1 - float(i) / len), false);
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        // The envelope shapes the grains first and the thud is added afterwards, because the thud
        // has its own shorter one.
        b[i] *= Perc(t, 0.01f, 0.05f);
        b[i] += 0.35f * std::sin(kTau * (70 + 10 * v) * t) * Perc(t, 0.004f, 0.03f);
    }
    Normalize(b, 0.45f);
    Edges(b, 0.001f, 0.02f);
    return b;
}

// ---------------------------------------------------------------- night

Buf Ghost(int v) {
    float len = 2.8f;
    Buf b = Silence(len);
    Noise n(600 + v);
    Svf breath;
    float phaseA = 0, phaseB = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate, k = t / len;
        float f;
        if (v == 1)
            f = 260 + 90 * std::sin(float(M_PI) * k);  // rises and sinks
        else if (v == 2)
            f = 420 * std::pow(0.55f, k);  // a falling wail
        else
            f = 160 + 20 * std::sin(kTau * 0.7f * t);  // a low murmur
        f *= 1 + 0.012f * std::sin(kTau * 4.5f * t);
        // The phases are deliberately not wrapped at one turn: phaseB * 1.5 below would flip its
        // sign at each wrap and click.
        phaseA += kTau * f / kRate;
        phaseB += kTau * f * 1.007f / kRate;
        float env = std::pow(std::sin(float(M_PI) * k), 1.2f);
        float voice = std::sin(phaseA) + 0.3f * std::sin(2 * phaseA) +
                      (v == 3 ? 0.8f * std::sin(phaseB * 1.5f) : 0.5f * std::sin(phaseB));
        // The noise is filtered around three times the voice's pitch, so the breath follows the
        // voice as it slides.
        float air = breath.Step(n(), f * 3, 4) * 0.6f;
        b[i] = env * (0.55f * voice + air);
    }
    Reverb(b, 0.45f, false);
    Normalize(b, 0.5f);
    Edges(b, 0.01f, 0.05f);
    return b;
}

// ---------------------------------------------------------------- tunes

Buf Win() {
    Buf b = Silence(1.9f);
    const struct {
        float at, len, note;
    } notes[] = {{0, 0.14f, 72}, {0.15f, 0.14f, 76}, {0.3f, 0.14f, 79}, {0.45f, 0.9f, 84}};
    // The last horn note ends at 1.5 s, but the pads under it would last until 1.95 s, just past
    // the clip. The 0.15 s fade-out hides that cut.
    for (auto& n : notes) Horn(b, n.at, n.len, Midi(n.note), 0.4f, 0.004f);
    Pad(b, 0.45f, 0.7f, Midi(60), 0.1f);
    Pad(b, 0.45f, 0.7f, Midi(64), 0.08f);
    Pad(b, 0.45f, 0.7f, Midi(67), 0.08f);
    Bell(b, 0.45f, Midi(96), 0.08f, 0.3f, 2.0f, 1.0f);
    Reverb(b, 0.3f, false);
    Normalize(b, 0.7f);
    Edges(b, 0.002f, 0.15f);
    return b;
}

Buf Lose() {
    Buf b = Silence(2.4f);
    const struct {
        float at, len, note;
    } notes[] = {{0, 0.32f, 67}, {0.36f, 0.32f, 66}, {0.72f, 0.32f, 65}, {1.08f, 0.9f, 64}};
    // The notes play an octave below the table. Only the long last one passes 0.5 s and gets the
    // wide vibrato; it ends at 2.13 s and leaves the rest to the reverb.
    for (auto& n : notes) Horn(b, n.at, n.len, Midi(n.note - 12), 0.4f, n.len > 0.5f ? 0.012f : 0.003f);
    Reverb(b, 0.3f, false);
    Normalize(b, 0.65f);
    Edges(b, 0.002f, 0.2f);
    return b;
}

// Eight bars of four beats at 60 / 96 = 0.625 s each make 20 s.
constexpr float kThemeSeconds = 8 * 4 * 60.0f / 96.0f;
constexpr float kAmbientSeconds = 16.0f;

// A gentle folk tune over I-vi-IV-V, 8 bars at 96 beats a minute; every voice that rings past
// the end wraps to the start, so the clip loops without a seam.
Buf Theme() {
    const float beat = 60.0f / 96.0f;
    const float bars = 8;
    Buf b = Silence(kThemeSeconds);
    // Pairs of note and length in beats, one row per bar. Each row adds up to 4 beats; a longer
    // one would run into the next bar, whose start does not depend on it.
    const std::vector<std::vector<std::pair<float, float>>> melody = {
        {{67, .5f}, {72, .5f}, {76, 1}, {74, .5f}, {72, .5f}, {76, 1}},
        {{69, 1}, {72, .5f}, {76, .5f}, {74, 1}, {72, 1}},
        {{69, .5f}, {72, .5f}, {77, 1}, {76, .5f}, {74, .5f}, {72, 1}},
        {{71, 1}, {74, 1}, {67, 2}},
        {{76, .5f}, {79, .5f}, {81, 1}, {79, .5f}, {76, .5f}, {72, 1}},
        {{71, 1}, {76, .5f}, {79, .5f}, {76, 1}, {74, 1}},
        {{72, .5f}, {74, .5f}, {77, 1}, {76, .5f}, {72, .5f}, {69, 1}},
        {{71, 1}, {72, .5f}, {74, .5f}, {74, 2}},
    };
    // One chord per bar, root first. The arpeggio takes entries 1, 2, 3 and 1 again, so each chord
    // needs at least four notes.
    const std::vector<std::vector<float>> chords = {{48, 55, 60, 64}, {45, 52, 57, 60}, {41, 53, 57, 60},
                                                    {43, 55, 59, 62}, {48, 55, 60, 64}, {40, 52, 55, 59},
                                                    {41, 53, 57, 60}, {43, 55, 59, 62}};
    std::uint32_t seed = 1000;
    for (int bar = 0; bar < int(bars); ++bar) {
        float t0 = bar * 4 * beat;
        float t = t0;
        for (auto [note, len] : melody[bar]) {
            // Each string rings 1.2 s beyond its written length, over the notes that follow. The
            // seed moves on with every pluck, so repeated notes differ slightly yet come out the
            // same in every run.
            Pluck(b, t, Midi(note), 0.5f, len * beat + 1.2f, seed++, true, 0.55f);
            Bell(b, t, Midi(note + 12), 0.05f, 0.25f, 1.0f, 0.6f, true);
            t += len * beat;
        }
        const auto& ch = chords[bar];
        // The root as a soft bass on beats one and three, the chord as a pad.
        Pluck(b, t0, Midi(ch[0] - 12), 0.55f, 2 * beat + 0.5f, seed++, true, 0.15f);
        Pluck(b, t0 + 2 * beat, Midi(ch[0] - 12), 0.45f, 2 * beat + 0.5f, seed++, true, 0.15f);
        for (std::size_t k = 1; k < ch.size(); ++k) Pad(b, t0, 4 * beat - 0.1f, Midi(ch[k]), 0.035f, true);
        // Light arpeggio between the melody notes.
        for (int e = 0; e < 8; ++e)
            if (e % 2 == 1)
                Pluck(b, t0 + e * 0.5f * beat, Midi(ch[1 + (e / 2) % 3] + 12), 0.12f, 0.8f, seed++, true, 0.8f);
    }
    Reverb(b, 0.28f, true);
    // No Edges call follows: fading the ends would make a dip at every repeat of the loop.
    Normalize(b, 0.8f);
    return b;
}

// Winter wind through the trees: filtered noise whose colour and strength drift slowly, with
// LFO periods that divide the loop so its end meets its start.
Buf Ambient() {
    const float len = kAmbientSeconds;
    const float fade = 1.0f;
    Buf b = Silence(len + fade);
    Noise n(77), n2(78);
    Svf gust, hiss;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        float slow = 0.5f + 0.5f * std::sin(kTau * t / len * 2 + 1.0f);
        // The two sines make 5 and 3 whole cycles in the loop, and slow makes 2, so all are back
        // at their starting values at its end. Their product is mapped to the range 0 to 1.
        float gusty = 0.5f + 0.5f * std::sin(kTau * t / len * 5) * std::sin(kTau * t / len * 3 + 0.5f);
        float cutoff = 250 + 500 * slow + 400 * gusty;
        float v = gust.Step(n(), cutoff, 3.0f) * (0.35f + 0.65f * gusty);
        float h = hiss.Step(n2(), 5000 + 1500 * slow, 0.8f) * 0.06f;
        b[i] = v + h;
    }
    // Crossfade the overhang into the start.
    std::size_t L = std::size_t(len * kRate), F = b.size() - L;
    // At i = 0 the result is purely b[L], the sample that followed the loop's last one, so the
    // jump back is continuous. The original start then takes over in the course of a second.
    for (std::size_t i = 0; i < F; ++i) {
        float k = float(i) / F;
        b[i] = b[i] * k + b[L + i] * (1 - k);
    }
    // This must come before the chimes and the reverb, since both wrap at the buffer's current
    // size. The chime at 14.2 s rings for 3.6 s and so carries on for 1.8 s into the start.
    b.resize(L);
    // Now and then a soft chime far away.
    const struct {
        float at, note;
    } chimes[] = {{2.0f, 88}, {2.3f, 84}, {7.5f, 86}, {11.0f, 91}, {11.25f, 88}, {14.2f, 84}};
    for (auto& c : chimes) Bell(b, c.at, Midi(c.note), 0.03f, 0.6f, 3.0f, 1.2f, true);
    Reverb(b, 0.3f, true);
    Normalize(b, 0.55f);
    return b;
}

}  // namespace

// Returns null for an unknown name. For a known one, each call builds a new clip and hands it the
// maker function rather than calling it here.
AudioClipPtr SynthesizeBuiltInClip(const std::string& name) {
    // Lengths are known up front so a clip can report its length before it is synthesised.
    struct Maker {
        // Must agree with the length the maker gives its buffer: Miss(2) makes 0.26 + 0.04 * 2 =
        // 0.34 s, the value listed for miss2.
        float seconds;
        std::function<Buf()> make;
    };
    static const std::map<std::string, Maker> makers = {
        {"click", {0.06f, Click}},
        {"select", {0.16f, Select}},
        {"unselect", {0.16f, Unselect}},
        {"miss1", {0.30f, [] { return Miss(1); }}},
        {"miss2", {0.34f, [] { return Miss(2); }}},
        {"miss3", {0.38f, [] { return Miss(3); }}},
        {"punch1", {0.26f, [] { return Punch(1); }}},
        {"punch2", {0.26f, [] { return Punch(2); }}},
        {"punch3", {0.26f, [] { return Punch(3); }}},
        {"chop1", {0.22f, [] { return Chop(1); }}},
        {"chop2", {0.22f, [] { return Chop(2); }}},
        {"chop3", {0.22f, [] { return Chop(3); }}},
        {"heal", {1.1f, Heal}},
        {"alarm", {0.46f, Alarm}},
        {"step1", {0.16f, [] { return Step(1); }}},
        {"step2", {0.16f, [] { return Step(2); }}},
        {"step3", {0.16f, [] { return Step(3); }}},
        {"ghost1", {2.8f, [] { return Ghost(1); }}},
        {"ghost2", {2.8f, [] { return Ghost(2); }}},
        {"ghost3", {2.8f, [] { return Ghost(3); }}},
        {"win", {1.9f, Win}},
        {"lose", {2.4f, Lose}},
        {"theme", {kThemeSeconds, Theme}},
        {"ambient", {kAmbientSeconds, Ambient}},
    };
    auto it = makers.find(name);
    if (it == makers.end()) return nullptr;
    return std::make_shared<AudioClip>(name, it->second.seconds, it->second.make);
}

}  // namespace engine
