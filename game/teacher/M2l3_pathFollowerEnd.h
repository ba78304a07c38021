// The teacher of the mode 2 level 3 final cut scene: comes out of her room onto the oil,
// slips, and cries; the level is won 5 s later.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M2l3_pathFollowerEnd : public engine::Behaviour {
    CRYING_WALKER(M2l3_pathFollowerEnd)
};

} // namespace game
