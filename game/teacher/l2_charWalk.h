// A patrolling teacher that walks from her first frame: her route in a loop, and the chase
// once she has seen the player.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/navigation/NavAgent.h"

#include <cstdint>
#include <vector>

namespace game {

class l2_charWalk : public engine::Behaviour {
    ENGINE_CLASS(l2_charWalk)
public:
    static void bind(engine::ClassBuilder<l2_charWalk>& c);

    static bool is_player_detected;
    static float speed;

    void start() override;
    void update() override;

    using SceneObject = engine::SceneObject;
    SceneObject* teacher = nullptr;
    SceneObject* player = nullptr;
    SceneObject* level_endPlayer = nullptr;
    SceneObject* canvas = nullptr;
    std::vector<SceneObject*> path;
    float reachDistance = 0.5f;
    std::int32_t currentPoint = 0;
    engine::NavAgent* agent = nullptr;
    bool is_strt_Walk = false;
    bool is_gunshoot = false;
    engine::AudioSource* detected_sound = nullptr;
    engine::AudioSource* killSound = nullptr;
    bool is_Sound1 = false;

private:
    void load_next();
};

} // namespace game
