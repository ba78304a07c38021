// Mixes the scene's sounds: follows every audio source each frame (its clip, volume and
// loop, times the listener volume) and sums the voices into the device's buffer. A
// sound starts when its source goes from silent to playing or is played again; a source
// that stops is cut.
// `follow` runs on the frame loop, `mix` on the audio thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Engine;
} // namespace engine

namespace desktop {

class AudioMixer {
public:
    explicit AudioMixer(int rate);

    void follow(engine::Engine& engine);
    // The window's volumes, 0..1, over the game's own listener volume: the master over all,
    // the music's over the music loops, the effects' over every other sound.
    void set_volumes(float master, float music, float effects) {
        master_ = master;
        music_ = music;
        effects_ = effects;
    }
    void mix(float* out, int frames);

    int voices() const;
    const std::vector<float>& clip(const std::string& name);

private:
    struct Voice {
        const std::vector<float>* clip;
        std::size_t at = 0;
        float volume = 1;
        bool loop = false;
        std::uint64_t plays = 0; // the source's count when this voice started
        bool still_here = true;
    };

    int rate_;
    float master_ = 1, music_ = 1, effects_ = 1;
    std::map<std::string, std::vector<float>> clips_;
    std::map<const engine::AudioSource*, Voice> voices_;
    std::uint64_t generation_ = 0; // the engine's scene generation the voices belong to
    mutable std::mutex lock_;
};

} // namespace desktop
