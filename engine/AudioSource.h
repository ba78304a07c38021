// A sound in the scene: a named clip that plays, stops and has a volume. Headless runs
// keep the state; the desktop app mixes what is playing.
#pragma once

#include "engine/Behaviour.h"

#include <string>

namespace engine {

class AudioSource : public Behaviour {
    ENGINE_CLASS(AudioSource)
public:
    static void bind(ClassBuilder<AudioSource>& c);

    void awake() override {
        if (play_on_awake) play();
    }
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }

    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool play_on_awake = false;

private:
    bool playing_ = false;
};

} // namespace engine
