// The seated teacher of the mode 3 level 3 final cut scene: 7 s after she sits, the
// sparkler sets off her birthday cake.
#pragma once

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace game {

class m3l3CharSit : public engine::Behaviour {
    ENGINE_CLASS(m3l3CharSit)
public:
    static void bind(engine::ClassBuilder<m3l3CharSit>& c);

    void start() override;

    engine::ParticleSystem* cakebomb = nullptr;
    engine::AudioSource* m_cakebomb = nullptr;

private:
    void PlayParticle();
};

} // namespace game
