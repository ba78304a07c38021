// The teacher of the mode 1 level 2 final cut scene: sits at the table, drinks the salted
// breakfast, cries and is sick.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

#include <glm/vec3.hpp>

namespace game {

class l2_pathFollowerEnd : public engine::Behaviour {
    SCRIPTED_WALKER(l2_pathFollowerEnd, 1.0f)
    engine::SceneObject *target = nullptr, *player = nullptr; // unused by the script
    engine::AudioSource *crying = nullptr, *vomiting = nullptr;
    engine::SceneObject *bowl_on_table = nullptr, *bowl_in_hand = nullptr;
    glm::vec3 pos_sit = {0, 0, 0};

private:
    void Stop();
};

} // namespace game
