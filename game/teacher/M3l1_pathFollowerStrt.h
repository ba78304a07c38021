// The teacher of the mode 3 level 1 intro: walks in, then the seated teacher and her camera
// take the place of the walking ones. `camera` is the follow camera of the walking shot.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M3l1_pathFollowerStrt : public engine::Behaviour {
    PLAIN_SCRIPTED_WALKER(M3l1_pathFollowerStrt, 0.1f)
    engine::SceneObject *sitCam = nullptr, *charwalk = nullptr, *charSit = nullptr;
    bool is_point1 = false;
};

} // namespace game
