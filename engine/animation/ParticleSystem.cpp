/*
 * Registers four effect settings by name for the scene loader; whether the effect is playing stays
 * unregistered.
 */
#include "engine/animation/ParticleSystem.h"

namespace engine {

void ParticleSystem::bind(ClassBuilder<ParticleSystem>& c) {
    c.field("effect", &ParticleSystem::effect);
    c.field("colour", &ParticleSystem::colour);
    c.field("play_on_awake", &ParticleSystem::play_on_awake);
    c.field("level", &ParticleSystem::level);
}

} // namespace engine
