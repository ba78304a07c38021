// The background music service: a scene may name the audio source that plays its music.
#pragma once

#include "engine/audio/AudioSource.h"

namespace engine {

class BackgroundMusic {
public:
    explicit BackgroundMusic(AudioSource& source) : source_(source) {}
    void start() { source_.play(); }
    void stop() { source_.stop(); }
    bool playing() const { return source_.playing(); }

private:
    AudioSource& source_;
};

} // namespace engine
