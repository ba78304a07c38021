#include "app/desktop/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace desktop {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Noise from a fixed seed: the same clip every start.
class Noise {
public:
    float next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>(static_cast<std::int32_t>(state_ >> 32)) / 2147483648.0f;
    }

private:
    std::uint64_t state_ = 0x5eed;
};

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
            if (square) w = w >= 0 ? 0.6f : -0.6f;
            const float attack = std::min(1.0f, t * 400.0f);
            s[i] += gain * w * attack * std::exp(-decay * t);
        }
    }
    void noise(float start, float length, float gain, float decay, Noise& n) {
        const std::size_t a = at(start), b = at(start + length);
        for (std::size_t i = a; i < b; ++i)
            s[i] += gain * n.next() * std::exp(-decay * time(i - a));
    }
    std::vector<float> done() {
        for (float& v : s)
            v = std::clamp(v, -1.0f, 1.0f);
        return std::move(s);
    }
};

// Equal temperament from A4.
float note(int semitones_from_a4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones_from_a4) / 12.0f);
}

std::vector<float> music(int rate, const std::array<int, 4>& chord_roots, bool minor, float gain) {
    const float beat = 0.25f, bar = 2.0f;
    const int chords = static_cast<int>(chord_roots.size());
    Track tr(rate, bar * static_cast<float>(chords));
    for (int c = 0; c < chords; ++c) {
        const int root = chord_roots[static_cast<std::size_t>(c)];
        const int third = root + (minor ? 3 : 4), fifth = root + 7;
        const float t0 = bar * static_cast<float>(c);
        tr.tone(t0, bar, note(root - 24), gain * 0.8f, 1.2f);
        const int arp[8] = {root, third, fifth, root + 12, fifth, third, root, third};
        for (int k = 0; k < 8; ++k)
            tr.tone(t0 + beat * static_cast<float>(k), beat * 1.5f, note(arp[k]), gain * 0.5f,
                    6.0f);
    }
    return tr.done();
}

// One layer of a sound, laid over what is there in the order listed. `tone`, `square` and
// `noise` decay from their start; the others are whole shapes of their own.
enum class Wave {
    tone,
    square,
    noise,
    creak, // a saw rising from `hz` with a wobble, swelling and fading over its length
    chirp, // a sine sweeping up from `hz`, decaying (the whole clip)
    sobs,  // a wavering voice round `hz` that breaks off (the whole clip)
    slide, // a vowel sliding down from `hz`, swelling and fading (the whole clip)
};

struct Layer {
    Wave wave;
    float start, length, hz, gain, decay;
};

struct Sound {
    std::string_view name;
    float seconds;
    std::vector<Layer> layers;
};

// Each layer: wave, start and length (s), pitch (Hz), gain, decay (1/s).
// clang-format off
const std::vector<Sound> kSounds = {
    {"footstep", 0.16f, { // a soft heel and toe on a wooden floor
        {Wave::noise, 0, 0.06f, 0, 0.55f, 60}, {Wave::tone, 0, 0.08f, 95, 0.5f, 45},
        {Wave::noise, 0.07f, 0.05f, 0, 0.3f, 80}}},
    {"room_tone", 4.0f, { // a low hum and air, looped under everything
        {Wave::noise, 0, 4.0f, 0, 0.12f, 0}, {Wave::tone, 0, 4.0f, 50, 0.25f, 0},
        {Wave::tone, 0, 4.0f, 100, 0.08f, 0}}},
    {"click", 0.05f, {{Wave::tone, 0, 0.05f, 2200, 0.6f, 90}}},
    {"typing", 0.36f, { // four keys in a row; the source loops it while the text types
        {Wave::noise, 0.0f, 0.03f, 0, 0.5f, 150}, {Wave::tone, 0.0f, 0.03f, 1800, 0.2f, 120},
        {Wave::noise, 0.09f, 0.03f, 0, 0.5f, 150}, {Wave::tone, 0.09f, 0.03f, 1800, 0.2f, 120},
        {Wave::noise, 0.17f, 0.03f, 0, 0.5f, 150}, {Wave::tone, 0.17f, 0.03f, 1800, 0.2f, 120},
        {Wave::noise, 0.28f, 0.03f, 0, 0.5f, 150}, {Wave::tone, 0.28f, 0.03f, 1800, 0.2f, 120}}},
    {"door", 0.7f, { // a creak that rises, then the thump
        {Wave::creak, 0, 0.55f, 90, 0.25f, 0}, {Wave::tone, 0.55f, 0.15f, 70, 0.8f, 30},
        {Wave::noise, 0.55f, 0.1f, 0, 0.3f, 60}}},
    {"pick", 0.2f, {{Wave::chirp, 0, 0.2f, 600, 0.5f, 8}}},
    {"lock", 0.3f, {
        {Wave::noise, 0.0f, 0.05f, 0, 0.6f, 120}, {Wave::tone, 0.0f, 0.08f, 3100, 0.3f, 60},
        {Wave::noise, 0.12f, 0.05f, 0, 0.6f, 120}, {Wave::tone, 0.12f, 0.08f, 3100, 0.3f, 60}}},
    {"glass", 0.9f, { // a crash, then shards ringing down
        {Wave::noise, 0, 0.9f, 0, 0.8f, 6}, {Wave::tone, 0.00f, 0.8f, 2900, 0.15f, 7},
        {Wave::tone, 0.04f, 0.8f, 3700, 0.15f, 7}, {Wave::tone, 0.08f, 0.8f, 4400, 0.15f, 7},
        {Wave::tone, 0.12f, 0.8f, 5200, 0.15f, 7}, {Wave::tone, 0.16f, 0.8f, 6100, 0.15f, 7}}},
    {"alarm", 1.0f, {
        {Wave::square, 0, 0.5f, 880, 0.4f, 0}, {Wave::square, 0.5f, 0.5f, 660, 0.4f, 0}}},
    {"crying", 1.8f, {{Wave::sobs, 0, 1.8f, 420, 0.35f, 0}}}, // breaks off three times
    {"kill", 0.6f, { // the sting when she starts to run: two falling stabs
        {Wave::tone, 0, 0.25f, 330, 0.5f, 6}, {Wave::tone, 0.2f, 0.4f, 233, 0.5f, 5}}},
    {"near", 0.7f, { // she is near and facing your way: two low, soft heartbeats
        {Wave::tone, 0.0f, 0.18f, 62, 0.6f, 14}, {Wave::tone, 0.22f, 0.2f, 55, 0.5f, 12}}},
    {"yawn", 1.6f, {{Wave::slide, 0, 1.6f, 260, 0.3f, 0}}},
    {"vomit", 1.4f, { // a gurgle: low noise pulsing
        {Wave::noise, 0.0f, 0.4f, 0, 0.7f, 20}, {Wave::tone, 0.0f, 0.4f, 110, 0.3f, 8},
        {Wave::noise, 0.45f, 0.4f, 0, 0.7f, 20}, {Wave::tone, 0.45f, 0.4f, 110, 0.3f, 8},
        {Wave::noise, 0.9f, 0.4f, 0, 0.7f, 20}, {Wave::tone, 0.9f, 0.4f, 110, 0.3f, 8}}},
    {"complete", 1.2f, { // C E G C, each a step later and shorter
        {Wave::tone, 0.12f * 0, 1.2f - 0.12f * 0, note(3), 0.35f, 3},
        {Wave::tone, 0.12f * 1, 1.2f - 0.12f * 1, note(7), 0.35f, 3},
        {Wave::tone, 0.12f * 2, 1.2f - 0.12f * 2, note(10), 0.35f, 3},
        {Wave::tone, 0.12f * 3, 1.2f - 0.12f * 3, note(15), 0.35f, 3}}},
};
// clang-format on

struct Music {
    std::string_view name;
    std::array<int, 4> roots; // a chord a bar, semitones from A4
    bool minor;
};
const std::array<Music, 2> kMusic = {{
    {"cutscene_music", {-9, -4, -7, -2}, true}, // C minor, F minor, D, G
    {"menu_music", {3, -2, 0, -4}, false},      // C, G, A, F
}};
constexpr float kMusicGain = 0.22f;

void lay(Track& t, const Layer& l, Noise& n) {
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (l.wave) {
    case Wave::tone:
    case Wave::square:
        t.tone(l.start, l.length, l.hz, l.gain, l.decay, l.wave == Wave::square);
        return;
    case Wave::noise:
        t.noise(l.start, l.length, l.gain, l.decay, n);
        return;
    case Wave::creak:
        for (std::size_t i = t.at(l.start); i < t.at(l.start + l.length); ++i) {
            const float x = t.time(i) - l.start;
            const float hz = l.hz + 60 * x + 8 * std::sin(kTau * 7 * x);
            const float saw = 2.0f * std::fmod(hz * x, 1.0f) - 1.0f;
            t.s[i] += l.gain * saw * std::sin(kPi * x / l.length);
        }
        return;
    case Wave::chirp:
        for (std::size_t i = 0; i < t.s.size(); ++i) {
            const float x = t.time(i);
            t.s[i] = l.gain * std::sin(kTau * (l.hz * x + 1500 * x * x)) * std::exp(-l.decay * x);
        }
        return;
    case Wave::sobs:
        for (std::size_t i = 0; i < t.s.size(); ++i) {
            const float x = t.time(i);
            const float sob = std::max(0.0f, std::sin(kTau * 1.7f * x));
            const float hz = l.hz - 80 * std::fmod(x * 1.7f, 1.0f) + 12 * std::sin(kTau * 6 * x);
            const float voice = std::sin(kTau * hz * x) + 0.3f * std::sin(kTau * 2 * hz * x);
            t.s[i] = l.gain * voice * sob * sob;
        }
        return;
    case Wave::slide:
        for (std::size_t i = 0; i < t.s.size(); ++i) {
            const float x = t.time(i);
            const float hz = l.hz - 90 * x / l.length;
            t.s[i] = l.gain * std::sin(kTau * hz * x) * std::sin(kPi * x / l.length);
        }
        return;
    }
}

} // namespace

const std::vector<std::string>& ClipSynth::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const Sound& sound : kSounds)
            out.emplace_back(sound.name);
        for (const Music& m : kMusic)
            out.emplace_back(m.name);
        return out;
    }();
    return all;
}

bool ClipSynth::is_music(std::string_view name) {
    for (const Music& m : kMusic)
        if (m.name == name) return true;
    return false;
}

std::vector<float> ClipSynth::make(std::string_view name, int rate) {
    Noise n;
    for (const Sound& sound : kSounds) {
        if (sound.name != name) continue;
        Track t(rate, sound.seconds);
        for (const Layer& l : sound.layers)
            lay(t, l, n);
        return t.done();
    }
    for (const Music& m : kMusic)
        if (m.name == name) return music(rate, m.roots, m.minor, kMusicGain);
    Track t(rate, 0.15f);
    t.tone(0, 0.15f, 660, 0.3f, 20);
    return t.done();
}

} // namespace desktop
