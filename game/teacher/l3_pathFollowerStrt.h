// The teacher of the mode 1 level 3 intro: walks to her seat, where the seated teacher and
// her camera take over.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/navigation/NavAgent.h"
#include "game/level/camera_follow.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace game {

class l3_pathFollowerStrt : public engine::Behaviour {
    ENGINE_CLASS(l3_pathFollowerStrt)
public:
    static void bind(engine::ClassBuilder<l3_pathFollowerStrt>& c);

    static bool is_player_detected; // declared by every walker; unused here
    static float speed;

    void start() override;
    void update() override;

    using SceneObject = engine::SceneObject;
    camera_follow* camera = nullptr;
    std::vector<SceneObject*> path;
    float reachDistance = 0.1f;
    std::int32_t currentPoint = 0;
    SceneObject* char_walk = nullptr;
    SceneObject* char_sit = nullptr;
    SceneObject* char_walk_cam = nullptr;
    SceneObject* char_sit_cam = nullptr;
    engine::NavAgent* agent = nullptr;
    bool is_stop = false;
    bool is_point3 = false;
    bool is_point4 = false;
    std::int32_t i_mode = 0;
    std::int32_t i_level = 0;

private:
    void changex();
    void Stop();
    void load_next();
    void PickPaper();
};

} // namespace game
