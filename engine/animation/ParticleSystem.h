// A particle effect (sparks, dripping oil, a bursting cake): played and stopped by the
// game, drawn by the desktop app from `effect` and `colour`.
#pragma once

#include "engine/core/Behaviour.h"

#include <glm/vec4.hpp>
#include <string>

namespace engine {

class ParticleSystem : public Behaviour {
    ENGINE_CLASS(ParticleSystem)
public:
    static void bind(ClassBuilder<ParticleSystem>& c);

    void awake() override {
        if (play_on_awake) play();
    }
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }

    std::string effect = "sparks";
    glm::vec4 colour = {1, 0.8f, 0.2f, 1};
    bool play_on_awake = true;
    // The content object of the level whose effect this is (a path); empty: any level's.
    // Another level may switch the object on, but only its own level shows it.
    std::string level;

private:
    bool playing_ = false;
};

} // namespace engine
