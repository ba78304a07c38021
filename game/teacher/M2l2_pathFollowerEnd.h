// The teacher of the mode 2 level 2 final cut scene: sits at the dining table, eats the
// chilli pizza, cries and is sick. The level ends by the exit's own delayed call.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

#include <glm/vec3.hpp>

namespace game {

class M2l2_pathFollowerEnd : public engine::Behaviour {
    SCRIPTED_WALKER(M2l2_pathFollowerEnd, 1.0f)
    engine::AudioSource *crying = nullptr, *vomiting = nullptr;
    engine::SceneObject *pizza_on_table = nullptr, *pizza_in_hand = nullptr;
    glm::vec3 pos_sit = {0, 0, 0};

private:
    void Stop();
};

} // namespace game
