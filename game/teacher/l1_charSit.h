// The seated teacher of the first level's final cut scene: the trap snaps on her hand,
// she cries, and the level is won.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace game {

class l1_charSit : public engine::Behaviour {
    ENGINE_CLASS(l1_charSit)
public:
    static void bind(engine::ClassBuilder<l1_charSit>& c);

    void start() override;

    engine::SceneObject* player = nullptr;
    engine::SceneObject* trapinHand = nullptr;
    glm::vec3 pos = {0, 0, 0};
    engine::AudioSource* cry_sound = nullptr;
    bool isTrap = false;

private:
    engine::Routine MousetRap();
};

} // namespace game
