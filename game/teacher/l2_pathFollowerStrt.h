// The teacher of the mode 1 level 2 intro: takes the breakfast bowl from the shelf and sets it
// on the table.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class l2_pathFollowerStrt : public engine::Behaviour {
    SCRIPTED_WALKER(l2_pathFollowerStrt, 0.1f)
    engine::SceneObject *target = nullptr, *player = nullptr; // unused by the script
    engine::SceneObject *bowl_on_shelf = nullptr, *bowl_n_hand = nullptr, *bowl_on_table = nullptr;
    engine::AudioSource* pickSound = nullptr;
    bool is_point3 = false, is_point4 = false;
};

} // namespace game
