// The teacher of the mode 3 level 1 final cut scene: walks to her sofa, then the seated
// teacher (who sits on the pin) and her camera take the place of the walking ones.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class M3l1_pathFollowerEnd : public engine::Behaviour {
    PLAIN_SCRIPTED_WALKER(M3l1_pathFollowerEnd, 0.1f)
    engine::SceneObject *charSit = nullptr, *charWalk = nullptr;
    engine::SceneObject *sitCam = nullptr, *walkCam = nullptr;
    engine::AudioSource* Crying = nullptr; // unused by the script
    bool is_point3 = false, is_point4 = false;
};

} // namespace game
