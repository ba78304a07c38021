// engine/audio: sounds in the scene, the listener volume and the background music.
// A sound in the scene: a named clip that plays, stops and has a volume. Headless runs
// keep the state; the desktop app mixes what is playing.
#pragma once

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <string>

namespace engine {

class AudioSource : public Behaviour {
    ENGINE_CLASS(AudioSource)
public:
    static void bind(ClassBuilder<AudioSource>& c);

    void awake() override {
        if (play_on_awake) play();
    }
    void play() {
        playing_ = true;
        ++plays_;
    }
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }
    // How often play() was called: a sound played again while playing starts over.
    std::uint64_t plays() const { return plays_; }

    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool play_on_awake = false;

private:
    bool playing_ = false;
    std::uint64_t plays_ = 0;
};

} // namespace engine
