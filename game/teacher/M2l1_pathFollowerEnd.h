// The teacher of the mode 2 level 1 final cut scene: walks in, finds her dress gone, picks at
// the empty spot and cries. The level ends by the exit's own delayed call.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M2l1_pathFollowerEnd : public engine::Behaviour {
    PLAIN_SCRIPTED_WALKER(M2l1_pathFollowerEnd, 0.1f)
    engine::AudioSource* Crying = nullptr;
    bool is_point3 = false, is_point4 = false;
};

} // namespace game
