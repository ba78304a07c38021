// The teacher of the mode 1 level 3 final cut scene: finds her television broken and cries.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class l3_pathFollowerEnd : public engine::Behaviour {
    PLAIN_SCRIPTED_WALKER(l3_pathFollowerEnd, 0.1f)
    engine::AudioSource* Crying = nullptr;
    bool is_point3 = false, is_point4 = false;
};

} // namespace game
