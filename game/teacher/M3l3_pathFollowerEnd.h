// The teacher of the mode 3 level 3 final cut scene: walks to her seat at the dining table, then
// the seated teacher, who lights her cake, and her camera take the place of the walking ones.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M3l3_pathFollowerEnd : public engine::Behaviour {
    SEAT_SWAP_WALKER(M3l3_pathFollowerEnd)
};

} // namespace game
