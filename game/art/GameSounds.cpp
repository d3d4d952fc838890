// The game's sounds, made from oscillators, noise, filters and envelopes the first time their
// samples are read.
#include "game/art/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/Synth.h"

namespace {

using namespace engine::synth;

// ---------------------------------------------------------------- interface sounds

Buf Click() {
    Buf b = Silence(0.06f);
    Noise n(7);
    OnePole lp;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        // The pitch falls from 2400 Hz towards 900 Hz within a few hundredths of a second. The
        // modulator on the next line runs at 2.3 times that pitch and fades faster still, so only
        // the attack is bright.
        float f = 1500 * std::exp(-t / 0.02f) + 900;
        float mod = 1.2f * std::exp(-t / 0.006f) * std::sin(kTau * f * 2.3f * t);
        b[i] = std::sin(kTau * f * t + mod) * Perc(t, 0.0008f, 0.012f) + lp.Low(n(), 3000) * Perc(t, 0.0005f, 0.003f);
    }
    Normalize(b, 0.6f);
    Edges(b, 0.0005f, 0.01f);
    return b;
}

// A tone that slides from f0 to f1 in the first 55% of its length and then holds. The slide is
// even in pitch, not in hertz: halfway from 620 to 1040 it passes about 803. Both frequencies must
// be above zero because of the ratio.
Buf Glide(float f0, float f1, float seconds) {
    Buf b = Silence(seconds);
    float phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        float k = std::min(1.0f, t / (seconds * 0.55f));
        float f = f0 * std::pow(f1 / f0, k * k * (3 - 2 * k));
        // Phase is summed sample by sample because the frequency changes; computing it as f * t
        // would bend the pitch further.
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
    Bell(b, 0.045f, 1568, 0.12f, 0.05f, 2.0f, 0.8f);
    // Glide set its level before the bell went in, so the mix is levelled again.
    Normalize(b, 0.55f);
    Edges(b);
    return b;
}

Buf Unselect() { return Glide(880, 470, 0.16f); }

// ---------------------------------------------------------------- battle and work

Buf Miss(int v) {
    // v is 1 to 3. The length must agree with the table in Make: 0.30, 0.34 and 0.38 seconds.
    float len = 0.26f + 0.04f * v;
    Buf b = Silence(len);
    Noise n(100 + v);
    Svf f;
    float lo = 350 + 120 * v, hi = 2200 + 500 * v;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate, k = t / len;
        // The filter opens and closes again, for v = 1 from 470 up to 2700 and back. The power 0.8
        // puts the peak at about 42% of the length, ahead of the loudest point at half. k has to
        // stay below 1, as pow gives NaN for a negative base with a fractional exponent.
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
        // For v = 1 the thump drops from 175 Hz towards 56 Hz and is near 100 Hz after 30 ms.
        float f = bottom + (top - bottom) * std::exp(-t / 0.03f);
        phase += kTau * f / kRate;
        float body = std::sin(phase) * Perc(t, 0.002f, 0.09f);
        float slap = lp.Low(n(), 1800 + 400 * v) * Perc(t, 0.0005f, 0.025f);
        // tanh flattens the peaks, which thickens the hit and keeps each sample between -1 and 1.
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
    // The two partials stand about 2.7 apart (435 and 1190 Hz for v = 1). Not being a whole
    // multiple, they knock like wood instead of ringing as one note.
    float f1 = 380 + 55 * v, f2 = 1050 + 140 * v;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        float hit = 0;
        // The returned output is dropped; only the one written to hit is used.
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
    // Five rising notes of a C major chord, 70 ms apart. The last starts at 0.28 s, leaving about
    // 0.8 s of the buffer for it to ring.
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
    // Separate generators for the crackle and for the placing of grains, so a change in grain
    // length does not move the grains after it.
    Noise n(400 + v), place(500 + v);
    int grains = 28 + 6 * v;
    for (int g = 0; g < grains; ++g) {
        // Maps noise from -1..1 to 0..1 and then to a start between 8 and 108 ms. The power 1.4
        // crowds grains towards the front: a middle draw of 0 lands at about 46 ms, not 58.
        float at = 0.008f + 0.1f * std::pow((place() + 1) * 0.5f, 1.4f);
        float amp = 0.3f + 0.7f * std::fabs(place());
        long s0 = long(at * kRate);
        int len = 60 + int(std::fabs(place()) * 120);
        // A new filter for each grain, so no grain begins with the remains of the one before.
        OnePole lp;
        for (int i = 0; i < len; ++i) Put(b, s0 + i, amp * lp.Low(n(), 2600 + 500 * v) * (1 - float(i) / len), false);
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        // The envelope goes on before the thud is added, since the thud brings its own; in the
        // other order it would be shaped twice.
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
        phaseA += kTau * f / kRate;
        // A second voice 0.7% sharp, which beats slowly against the first, about twice a second at
        // 300 Hz. The phases are left unwrapped on purpose of the maths below: taking 2 pi off
        // phaseB would flip the sign of sin(phaseB * 1.5).
        phaseB += kTau * f * 1.007f / kRate;
        float env = std::pow(std::sin(float(M_PI) * k), 1.2f);
        float voice = std::sin(phaseA) + 0.3f * std::sin(2 * phaseA) +
                      (v == 3 ? 0.8f * std::sin(phaseB * 1.5f) : 0.5f * std::sin(phaseB));
        // The breath filter sits at three times the current pitch, so the air follows the voice.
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
    // Start and length are in seconds, note is a MIDI number. The last note begins at 0.45 s,
    // where the pads and the bell join it.
    const struct {
        float at, len, note;
    } notes[] = {{0, 0.14f, 72}, {0.15f, 0.14f, 76}, {0.3f, 0.14f, 79}, {0.45f, 0.9f, 84}};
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
    // The notes step down by semitones, played an octave below the numbers listed. Only the
    // closing note is longer than half a second and takes the larger last argument.
    for (auto& n : notes) Horn(b, n.at, n.len, Midi(n.note - 12), 0.4f, n.len > 0.5f ? 0.012f : 0.003f);
    Reverb(b, 0.3f, false);
    Normalize(b, 0.65f);
    Edges(b, 0.002f, 0.2f);
    return b;
}

// Eight bars of four beats at 96 a minute make 20 seconds. Make reports the same constants that
// the loops allocate, so the two cannot drift apart.
constexpr float kThemeSeconds = 8 * 4 * 60.0f / 96.0f;
constexpr float kAmbientSeconds = 16.0f;

// A gentle folk tune over I-vi-IV-V, 8 bars at 96 beats a minute; every voice that rings past
// the end wraps to the start, so the clip loops without a seam.
Buf Theme() {
    const float beat = 60.0f / 96.0f;
    const float bars = 8;
    Buf b = Silence(kThemeSeconds);
    // One row per bar, as pairs of MIDI note and length in beats. Each row adds up to four beats;
    // a longer one would run into the next bar, which starts at its own t0 regardless.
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
    // One chord per bar, lowest note first. Entry 0 feeds the bass, entries 1 to 3 the pad and the
    // arpeggio, whose off-beats e = 1, 3, 5, 7 pick entries 1, 2, 3, 1. A chord therefore needs at
    // least four notes.
    const std::vector<std::vector<float>> chords = {{48, 55, 60, 64}, {45, 52, 57, 60}, {41, 53, 57, 60},
                                                    {43, 55, 59, 62}, {48, 55, 60, 64}, {40, 52, 55, 59},
                                                    {41, 53, 57, 60}, {43, 55, 59, 62}};
    std::uint32_t seed = 1000;
    for (int bar = 0; bar < int(bars); ++bar) {
        float t0 = bar * 4 * beat;
        float t = t0;
        for (auto [note, len] : melody[bar]) {
            // Each note is given 1.2 s beyond its written length, so neighbours overlap. Every
            // pluck takes the next seed, so adding one changes the seeds of those after it.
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
    // Edges is not called on the two loops, as shaping the ends would be heard at the seam.
    Normalize(b, 0.8f);
    return b;
}

// Winter wind through the trees: filtered noise whose colour and strength drift slowly, with
// LFO periods that divide the loop so its end meets its start.
Buf Ambient() {
    const float len = kAmbientSeconds;
    const float fade = 1.0f;
    // One extra second is made, to be folded into the start below.
    Buf b = Silence(len + fade);
    Noise n(77), n2(78);
    Svf gust, hiss;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        // Multipliers of t / len must be whole numbers: 2, 5 and 3 cycles fit the 16 seconds
        // exactly.
        float slow = 0.5f + 0.5f * std::sin(kTau * t / len * 2 + 1.0f);
        float gusty = 0.5f + 0.5f * std::sin(kTau * t / len * 5) * std::sin(kTau * t / len * 3 + 0.5f);
        float cutoff = 250 + 500 * slow + 400 * gusty;
        float v = gust.Step(n(), cutoff, 3.0f) * (0.35f + 0.65f * gusty);
        float h = hiss.Step(n2(), 5000 + 1500 * slow, 0.8f) * 0.06f;
        b[i] = v + h;
    }
    // Crossfade the overhang into the start.
    std::size_t L = std::size_t(len * kRate), F = b.size() - L;
    // The drifts repeat but the noise does not, hence the fade. At i = 0 the sample is wholly
    // b[L], the natural successor of the loop's last sample b[L - 1]; by i = F the original start
    // has taken over.
    for (std::size_t i = 0; i < F; ++i) {
        float k = float(i) / F;
        b[i] = b[i] * k + b[L + i] * (1 - k);
    }
    // Cut only after the fade has read the overhang, and before the chimes and reverb, so that
    // what they wrap goes round at 16 seconds and not 17.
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

namespace GameSounds {

// Each name has an entry in Make's table. A new sound goes in both places, or its name is listed
// while Make returns null for it.
std::vector<std::string> Names() {
    return {"click",  "select", "unselect", "miss1",  "miss2", "miss3", "punch1", "punch2",
            "punch3", "chop1",  "chop2",    "chop3",  "heal",  "alarm", "step1",  "step2",
            "step3",  "ghost1", "ghost2",   "ghost3", "win",   "lose",  "theme",  "ambient"};
}

engine::AudioClipPtr Make(const std::string& name) {
    // Lengths are known up front so a clip can report its length before it is synthesised.
    struct Maker {
        // Has to match the buffer its function returns, as in miss2: 0.26 + 0.04 * 2 = 0.34.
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
    // The clip receives the function, not samples; an unknown name has already left with null.
    return std::make_shared<engine::AudioClip>(name, it->second.seconds, it->second.make);
}

// Hands over Make itself, so clips can be built by name on request.
void AddTo(engine::AudioClipLibrary& lib) { lib.SetSource(Names(), Make); }

}  // namespace GameSounds
