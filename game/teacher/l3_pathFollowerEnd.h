// The teacher of the mode 1 level 3 final cut scene: finds her television broken and cries.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class l3_pathFollowerEnd : public engine::Behaviour {
    CRYING_WALKER(l3_pathFollowerEnd)
};

} // namespace game
