// The teacher of the mode 1 level 3 final cut scene: finds her television broken and cries.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/navigation/NavAgent.h"
#include "game/level/camera_follow.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace game {

class l3_pathFollowerEnd : public engine::Behaviour {
    ENGINE_CLASS(l3_pathFollowerEnd)
public:
    static void bind(engine::ClassBuilder<l3_pathFollowerEnd>& c);

    static bool is_player_detected; // declared by every walker; unused here
    static float speed;

    void start() override;
    void update() override;

    using SceneObject = engine::SceneObject;
    camera_follow* camera = nullptr;
    std::vector<SceneObject*> path;
    float reachDistance = 0.1f;
    std::int32_t currentPoint = 0;
    engine::AudioSource* Crying = nullptr;
    engine::NavAgent* agent = nullptr;
    bool is_stop = false;
    bool is_point3 = false;
    bool is_point4 = false;

private:
    void changex();
    void Stop();
    void load_next();
    void PickPaper();
};

} // namespace game
