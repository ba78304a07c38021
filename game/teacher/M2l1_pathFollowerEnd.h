// The teacher of the mode 2 level 1 final cut scene: walks in, finds her dress gone, picks at
// the empty spot and cries. The level ends by the exit's own delayed call.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M2l1_pathFollowerEnd : public engine::Behaviour {
    CRYING_WALKER(M2l1_pathFollowerEnd)
};

} // namespace game
