// The teacher of the mode 3 level 4 final cut scene: walks to the TV room's side table, then the
// seated teacher, who picks up her book, and her camera take the place of the walking ones.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M3l4_pathFollowerEnd : public engine::Behaviour {
    SEAT_SWAP_WALKER(M3l4_pathFollowerEnd)
};

} // namespace game
