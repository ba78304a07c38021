// The teacher of the mode 3 level 2 final cut scene: hurries to the open cupboard, finds the
// cat gone and cries.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

#include <glm/vec3.hpp>

namespace game {

class M3l2_pathFollowerEnd : public engine::Behaviour {
    SCRIPTED_WALKER(M3l2_pathFollowerEnd, 1.0f)
    engine::AudioSource *crying = nullptr, *vomiting = nullptr; // vomiting: unused
    glm::vec3 pos_sit = {0, 0, 0};                              // unused by the script

private:
    engine::Routine Stop();
};

} // namespace game
