// The game's sound through OpenAL Soft: every playing audio source is a voice placed where
// its object stands, heard from the listener (the active camera) with distance and
// direction, and the library's output limiter keeps the sum from clipping. Footsteps of
// the player and the teacher are played where they step, and a quiet room tone loops under
// it all. Clips are the synthesised ones. OpenAL renders on its loopback device into the
// window's SDL output (so headless runs never make one), a decibel under full scale: the
// limiter holds the sum at full scale, the trim keeps it off it. `follow` runs on the frame
// loop, `render` on the audio thread.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Engine;
class SceneObject;
} // namespace engine

namespace desktop {

class SpatialAudio {
public:
    static constexpr float kReference = 2.0f; // metres at which a source is at its volume
    static constexpr float kFarthest = 40.0f;
    static constexpr float kStride = 0.7f;      // metres walked between footsteps
    static constexpr float kStepVolume = 0.35f; // the player's own
    // Hers fall off faster than other sounds: loud near, a murmur across the house, so
    // that they tell how near she is.
    static constexpr float kHerStepVolume = 0.8f;
    static constexpr float kHerStepReference = 1.2f;
    static constexpr float kHerStepRolloff = 2.2f;
    static constexpr float kNearVolume = 0.7f;
    static constexpr double kNearRearm = 2.0; // seconds without the cue before it sounds again
    static constexpr float kRoomTone = 0.05f;

    static constexpr float kTrim = 0.89f; // a decibel of headroom after the limiter

    // Renders stereo float samples at `rate`; silent (open() false) without OpenAL Soft's
    // loopback device.
    explicit SpatialAudio(int rate);
    SpatialAudio(const SpatialAudio&) = delete;
    SpatialAudio& operator=(const SpatialAudio&) = delete;
    ~SpatialAudio();

    bool open() const { return context_ != nullptr; }
    // In the browser OpenAL plays on its own device, not rendered into the window's output.
    bool plays_itself() const { return plays_itself_; }
    const std::string& why() const { return why_; } // when not open

    // Once a frame: the listener from the active camera, the scene's sources, footsteps.
    void follow(engine::Engine& engine);
    // The window's volumes, 0..1: the master over all, the music's over the music loops, the
    // effects' over every other sound (footsteps, the room tone, the near cue too).
    void set_volumes(float master, float music, float effects) {
        master_ = master;
        music_ = music;
        effects_ = effects;
    }

    // The data path under follow(), for tests: the listener, and a one-shot clip at a place.
    void set_listener(glm::vec3 position, glm::vec3 forward, glm::vec3 up);
    void play_at(const std::string& clip, glm::vec3 position, float volume);
    // Interleaved stereo frames, trimmed.
    std::vector<float> render(int frames);
    void render(float* out, int frames);
    int voices() const { return static_cast<int>(voices_.size() + shots_.size()); }

private:
    ALuint buffer(const std::string& clip);
    ALuint new_source();
    void place(ALuint source, glm::vec3 position, bool at_listener);
    void reap_shots();
    void steps(engine::Engine& engine);
    // Under the lock:
    void listen(glm::vec3 position, glm::vec3 forward, glm::vec3 up);
    void shot(const std::string& clip, glm::vec3 position, float volume,
              float reference = kReference, float rolloff = 1.0f);
    void near_cue(engine::Engine& engine);

    struct Voice {
        ALuint source = 0;
        std::uint64_t plays = 0;
        std::string clip;
        bool still_here = true;
    };

    ALCdevice* device_ = nullptr;
    void* render_ = nullptr; // alcRenderSamplesSOFT
    ALCcontext* context_ = nullptr;
    bool plays_itself_ = false;
    std::string why_;
    int rate_ = 44100;
    float master_ = 1, music_ = 1, effects_ = 1;
    std::map<std::string, ALuint> buffers_;
    std::map<const engine::AudioSource*, Voice> voices_;
    std::vector<ALuint> shots_; // footsteps and one-shots, freed when done
    ALuint tone_ = 0;
    std::uint64_t generation_ = 0; // the engine's scene generation the voices belong to
    std::map<const engine::SceneObject*, glm::vec3> walked_from_;
    double cue_off_since_ = -1e9; // game time the near cue last went off
    bool cue_on_ = false;
    std::mutex lock_; // the audio thread renders while the frame loop changes sources
};

} // namespace desktop
