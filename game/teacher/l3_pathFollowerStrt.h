// The teacher of the mode 1 level 3 intro: walks to her seat, where the seated teacher and
// her camera take over.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class l3_pathFollowerStrt : public engine::Behaviour {
    SCRIPTED_WALKER(l3_pathFollowerStrt, 0.1f)
    engine::SceneObject *char_walk = nullptr, *char_sit = nullptr; // the walking, the seated one
    engine::SceneObject *char_walk_cam = nullptr, *char_sit_cam = nullptr; // the cameras on each
    bool is_point3 = false, is_point4 = false;
    std::int32_t i_mode = 0, i_level = 0;
};

} // namespace game
