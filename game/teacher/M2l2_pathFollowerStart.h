// The teacher of the mode 2 level 2 intro: takes the pizza from the kitchen shelf and puts it
// on the dining table.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M2l2_pathFollowerStart : public engine::Behaviour {
    SCRIPTED_WALKER(M2l2_pathFollowerStart, 0.1f)
    engine::SceneObject *pizza_on_shelf = nullptr, *pizza_in_hand = nullptr;
    engine::SceneObject* pizza_on_table = nullptr;
    engine::AudioSource* pickSound = nullptr;
    bool is_point3 = false, is_point4 = false;
};

} // namespace game
