// The teacher of the mode 3 level 3 intro: carries her birthday cake to the dining table and
// sets it down.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M3l3_pathFollowerStart : public engine::Behaviour {
    SCRIPTED_WALKER(M3l3_pathFollowerStart, 0.1f)
    engine::SceneObject *cakeinhand = nullptr, *cakeOnTable = nullptr;
    engine::AudioSource* pickSound = nullptr;
    bool is_point3 = false, is_point4 = false;
};

} // namespace game
