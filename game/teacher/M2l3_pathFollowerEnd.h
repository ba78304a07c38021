// The teacher of the mode 2 level 3 final cut scene: comes out of her room onto the oil,
// slips, and cries; the level is won 5 s later.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M2l3_pathFollowerEnd : public engine::Behaviour {
    PLAIN_SCRIPTED_WALKER(M2l3_pathFollowerEnd, 0.1f)
    engine::AudioSource* Crying = nullptr;
    bool is_point3 = false, is_point4 = false;
};

} // namespace game
