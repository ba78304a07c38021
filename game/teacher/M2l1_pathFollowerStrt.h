// The teacher of the mode 2 level 1 intro: walks to her dress, stops and picks it up, and the
// follow camera moves in.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M2l1_pathFollowerStrt : public engine::Behaviour {
    PLAIN_SCRIPTED_WALKER(M2l1_pathFollowerStrt, 0.1f)
    bool is_point1 = false;
};

} // namespace game
