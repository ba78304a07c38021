// A patrolling teacher that walks from her first frame: her route in a loop, and the chase
// once she has seen the player.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class l2_charWalk : public engine::Behaviour {
    PATROL_WALKER(l2_charWalk)
};

} // namespace game
