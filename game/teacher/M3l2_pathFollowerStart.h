// The teacher of the mode 3 level 2 intro: walks to the cupboard, stops and takes a cloth in
// her hand while the follow camera swings aside.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M3l2_pathFollowerStart : public engine::Behaviour {
    SCRIPTED_WALKER(M3l2_pathFollowerStart, 0.1f)
    engine::SceneObject* cloth_in_hand = nullptr;
    engine::AudioSource* pickSound = nullptr;
    bool is_point3 = false, is_point4 = false;
};

} // namespace game
