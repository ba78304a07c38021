// The teacher of mode 1 level 1 during play: yawns, walks, picks up the newspaper, then
// patrols her route and chases the player once seen.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

class pathFollower : public engine::Behaviour {
    PATROL_WALKER(pathFollower)
    engine::SceneObject *newspaper_in_hand = nullptr, *newspaper_on_ground = nullptr;
    engine::AudioSource* yawn_sound = nullptr;
    bool is_soundPlay = false;

private:
    engine::Routine PickPaper();
};

} // namespace game
