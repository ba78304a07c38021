// The teacher of the mode 2 level 3 intro: walks her whole path, to her room's door, and
// stops at its last waypoint.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M2l3_pathFollowerStart : public engine::Behaviour {
    PLAIN_SCRIPTED_WALKER(M2l3_pathFollowerStart, 0.1f)
    engine::AudioSource* pickSound = nullptr; // unused by the script
    bool is_point3 = false, is_point4 = false;
};

} // namespace game
