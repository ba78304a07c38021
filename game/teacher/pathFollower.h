// The teacher of mode 1 level 1 during play: yawns, walks, picks up the newspaper, then
// patrols her route and chases the player once seen.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/navigation/NavAgent.h"

#include <cstdint>
#include <vector>

namespace game {

class pathFollower : public engine::Behaviour {
    ENGINE_CLASS(pathFollower)
public:
    static void bind(engine::ClassBuilder<pathFollower>& c);

    static bool is_player_detected;
    static float speed;

    void start() override;
    void update() override;

    using SceneObject = engine::SceneObject;
    SceneObject* teacher = nullptr;
    SceneObject* player = nullptr;
    SceneObject* level_endPlayer = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* newspaper_in_hand = nullptr;
    SceneObject* newspaper_on_ground = nullptr;
    std::vector<SceneObject*> path;
    float reachDistance = 0.5f;
    std::int32_t currentPoint = 0;
    engine::NavAgent* agent = nullptr;
    bool is_strt_Walk = false;
    bool is_gunshoot = false;
    engine::AudioSource* yawn_sound = nullptr;
    engine::AudioSource* detected_sound = nullptr;
    engine::AudioSource* killSound = nullptr;
    bool is_Sound1 = false;
    bool is_soundPlay = false;

private:
    engine::Routine PickPaper();
    void load_next();
};

} // namespace game
