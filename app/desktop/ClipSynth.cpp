/*
 * Synthesises the game's sounds as mono float samples, with no sound files. make picks a recipe by
 * name, lays tones, noise or hand-written waves into a Track, and takes the clamped samples out
 * with done. The two music clips share the music function. Each call starts its own Noise from the
 * same seed, so a given name and rate yield the same samples again.
 */
#include "app/desktop/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace desktop {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Noise from a fixed seed: the same clip every start.
class Noise {
public:
    // A 64-bit linear congruential step. The top 32 bits are used because the low bits of such a
    // generator repeat quickly; read as signed and divided by 2^31 they span -1 to 1.
    float next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>(static_cast<std::int32_t>(state_ >> 32)) / 2147483648.0f;
    }

private:
    std::uint64_t state_ = 0x5eed;
};

// A fixed-length buffer that sounds are added into, so overlapping ones mix. Positions are clamped
// to its length, and whatever runs past the end is cut off.
struct Track {
    int rate;
    std::vector<float> s;
    Track(int r, float seconds) : rate(r), s(static_cast<std::size_t>(seconds * r), 0.0f) {}
    float time(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
    std::size_t at(float seconds) const {
        return std::min(s.size(), static_cast<std::size_t>(std::max(seconds, 0.0f) * rate));
    }
    // A decaying tone from `start` for `length` seconds.
    void tone(float start, float length, float hz, float gain, float decay, bool square = false) {
        const std::size_t a = at(start), b = at(start + length);
        for (std::size_t i = a; i < b; ++i) {
            const float t = time(i - a);
            float w = std::sin(kTau * hz * t);
            // A square wave is held at 0.6, as it sounds louder than a sine of the same peak.
            if (square) w = w >= 0 ? 0.6f : -0.6f;
            // Fades in over 1/400 s (2.5 ms), so the tone doesn't start with a click.
            const float attack = std::min(1.0f, t * 400.0f);
            s[i] += gain * w * attack * std::exp(-decay * t);
        }
    }
    // With decay 0 the noise keeps its level to the end; unlike tone it has no fade-in, so hits
    // start sharply.
    void noise(float start, float length, float gain, float decay, Noise& n) {
        const std::size_t a = at(start), b = at(start + length);
        for (std::size_t i = a; i < b; ++i)
            s[i] += gain * n.next() * std::exp(-decay * time(i - a));
    }
    // Clamps only here, after the whole mix is summed. The samples are moved out, so the track is
    // finished afterwards.
    std::vector<float> done() {
        for (float& v : s)
            v = std::clamp(v, -1.0f, 1.0f);
        return std::move(s);
    }
};

// Equal temperament from A4.
float note(int semitones_from_a4) {
    // Twelve semitones double the pitch: 0 is 440 Hz, 12 is 880 Hz and 3 is the C at about 523 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones_from_a4) / 12.0f);
}

// Each chord lasts a two-second bar: a bass note two octaves below the root, under eight
// broken-chord notes a quarter second apart. Four chords make eight seconds.
std::vector<float> music(int rate, const int* chord_roots, int chords, bool minor, float gain) {
    const float beat = 0.25f, bar = 2.0f;
    Track tr(rate, bar * static_cast<float>(chords));
    for (int c = 0; c < chords; ++c) {
        const int root = chord_roots[c];
        const int third = root + (minor ? 3 : 4), fifth = root + 7;
        const float t0 = bar * static_cast<float>(c);
        tr.tone(t0, bar, note(root - 24), gain * 0.8f, 1.2f);
        const int arp[8] = {root, third, fifth, root + 12, fifth, third, root, third};
        // Each note lasts 0.375 s and so rings into the next. The eighth runs 0.125 s into the
        // following bar, or is cut at the end of the track.
        for (int k = 0; k < 8; ++k)
            tr.tone(t0 + beat * static_cast<float>(k), beat * 1.5f, note(arp[k]), gain * 0.5f,
                    6.0f);
    }
    return tr.done();
}

} // namespace

// Each name here has its own branch in make; a name added to only this list would get the fallback
// beep.
const std::vector<std::string>& ClipSynth::names() {
    static const std::vector<std::string> all = {
        "click",          "typing",     "door",     "pick",     "lock", "glass",
        "alarm",          "crying",     "complete", "kill",     "yawn", "vomit",
        "cutscene_music", "menu_music", "footstep", "room_tone"};
    return all;
}

std::vector<float> ClipSynth::make(std::string_view name, int rate) {
    Noise n;
    if (name == "footstep") { // a soft heel and toe on a wooden floor
        Track t(rate, 0.16f);
        t.noise(0, 0.06f, 0.55f, 60, n);
        t.tone(0, 0.08f, 95, 0.5f, 45);
        t.noise(0.07f, 0.05f, 0.3f, 80, n);
        return t.done();
    }
    if (name == "room_tone") { // a low hum and air, looped under everything
        Track t(rate, 4.0f);
        t.noise(0, 4.0f, 0.12f, 0, n);
        // Both hums end on whole cycles, 200 and 400 in four seconds, so they meet at the loop
        // without a jump.
        t.tone(0, 4.0f, 50, 0.25f, 0);
        t.tone(0, 4.0f, 100, 0.08f, 0);
        return t.done();
    }
    if (name == "click") {
        Track t(rate, 0.05f);
        t.tone(0, 0.05f, 2200, 0.6f, 90);
        return t.done();
    }
    if (name == "typing") { // four keys in a row; the source loops it while the text types
        Track t(rate, 0.36f);
        // Uneven gaps of 0.09, 0.08 and 0.11 s keep the keys from sounding mechanical.
        const float at[4] = {0.0f, 0.09f, 0.17f, 0.28f};
        for (float k : at) {
            t.noise(k, 0.03f, 0.5f, 150, n);
            t.tone(k, 0.03f, 1800, 0.2f, 120);
        }
        return t.done();
    }
    if (name == "door") { // a creak that rises, then the thump
        Track t(rate, 0.7f);
        for (std::size_t i = 0; i < t.at(0.55f); ++i) {
            const float x = t.time(i);
            const float hz = 90 + 60 * x + 8 * std::sin(kTau * 7 * x);
            const float saw = 2.0f * std::fmod(hz * x, 1.0f) - 1.0f;
            // The half sine is zero at both 0 and 0.55 s, so the creak swells and dies away just
            // as the thump begins.
            t.s[i] += 0.25f * saw * std::sin(std::numbers::pi_v<float> * x / 0.55f);
        }
        t.tone(0.55f, 0.15f, 70, 0.8f, 30);
        t.noise(0.55f, 0.1f, 0.3f, 60, n);
        return t.done();
    }
    if (name == "pick") {
        Track t(rate, 0.2f);
        for (std::size_t i = 0; i < t.s.size(); ++i) {
            const float x = t.time(i);
            // The pitch heard is the slope of the phase, 600 + 3000x, so it rises from 600 to 1200
            // Hz over the 0.2 s.
            t.s[i] = 0.5f * std::sin(kTau * (600 * x + 1500 * x * x)) * std::exp(-8 * x);
        }
        return t.done();
    }
    if (name == "lock") {
        Track t(rate, 0.3f);
        for (float k : {0.0f, 0.12f}) {
            t.noise(k, 0.05f, 0.6f, 120, n);
            t.tone(k, 0.08f, 3100, 0.3f, 60);
        }
        return t.done();
    }
    if (name == "glass") { // a crash, then shards ringing down
        Track t(rate, 0.9f);
        t.noise(0, 0.9f, 0.8f, 6, n);
        const float shards[5] = {2900, 3700, 4400, 5200, 6100};
        // Shards start 0.04 s apart; the last two would end at 0.92 and 0.96 s and are cut at 0.9.
        for (int k = 0; k < 5; ++k)
            t.tone(0.04f * static_cast<float>(k), 0.8f, shards[k], 0.15f, 7);
        return t.done();
    }
    if (name == "alarm") {
        Track t(rate, 1.0f);
        t.tone(0, 0.5f, 880, 0.4f, 0, true);
        t.tone(0.5f, 0.5f, 660, 0.4f, 0, true);
        return t.done();
    }
    if (name == "crying") { // sobs: a wavering voice that breaks off three times
        Track t(rate, 1.8f);
        for (std::size_t i = 0; i < t.s.size(); ++i) {
            const float x = t.time(i);
            // Keeps the positive half of each 1.7 Hz swing, leaving silence between sobs. Squaring
            // it below softens their edges.
            const float sob = std::max(0.0f, std::sin(kTau * 1.7f * x));
            const float hz = 420 - 80 * std::fmod(x * 1.7f, 1.0f) + 12 * std::sin(kTau * 6 * x);
            const float voice = std::sin(kTau * hz * x) + 0.3f * std::sin(kTau * 2 * hz * x);
            t.s[i] = 0.35f * voice * sob * sob;
        }
        return t.done();
    }
    if (name == "kill") { // the sting when she starts to run: two falling stabs
        Track t(rate, 0.6f);
        t.tone(0, 0.25f, 330, 0.5f, 6);
        // Starts 0.05 s before the first stab ends, so the two overlap.
        t.tone(0.2f, 0.4f, 233, 0.5f, 5);
        return t.done();
    }
    if (name == "yawn") { // a long vowel that slides down
        Track t(rate, 1.6f);
        for (std::size_t i = 0; i < t.s.size(); ++i) {
            const float x = t.time(i);
            // The phase is hz times x, so the pitch heard falls twice as fast as hz does: from 260
            // to 80 Hz, while hz itself ends at 170.
            const float hz = 260 - 90 * x / 1.6f;
            t.s[i] =
                0.3f * std::sin(kTau * hz * x) * std::sin(std::numbers::pi_v<float> * x / 1.6f);
        }
        return t.done();
    }
    if (name == "vomit") { // a gurgle: low noise pulsing
        Track t(rate, 1.4f);
        for (float k : {0.0f, 0.45f, 0.9f}) {
            t.noise(k, 0.4f, 0.7f, 20, n);
            t.tone(k, 0.4f, 110, 0.3f, 8);
        }
        return t.done();
    }
    if (name == "complete") {
        Track t(rate, 1.2f);
        const int steps[4] = {3, 7, 10, 15}; // C E G C
        // Each note enters 0.12 s after the one before and all run to the end, building up the
        // chord.
        for (int k = 0; k < 4; ++k)
            t.tone(0.12f * static_cast<float>(k), 1.2f - 0.12f * static_cast<float>(k),
                   note(steps[k]), 0.35f, 3);
        return t.done();
    }
    if (name == "cutscene_music") {
        const int roots[4] = {-9, -4, -7, -2}; // C minor, F minor, D, G
        // The minor flag covers the whole progression, so D and G get minor thirds as well.
        return music(rate, roots, 4, true, 0.22f);
    }
    if (name == "menu_music") {
        const int roots[4] = {3, -2, 0, -4}; // C, G, A, F
        // Here each chord is major, the one on A included.
        return music(rate, roots, 4, false, 0.22f);
    }
    // An unknown name gets a short beep, so the caller still has samples to play.
    Track t(rate, 0.15f);
    t.tone(0, 0.15f, 660, 0.3f, 20);
    return t.done();
}

} // namespace desktop
