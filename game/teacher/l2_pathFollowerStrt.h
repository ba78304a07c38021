// The teacher of the mode 1 level 2 intro: takes the breakfast bowl from the shelf and sets it
// on the table.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/navigation/NavAgent.h"
#include "game/level/camera_follow.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace game {

class l2_pathFollowerStrt : public engine::Behaviour {
    ENGINE_CLASS(l2_pathFollowerStrt)
public:
    static void bind(engine::ClassBuilder<l2_pathFollowerStrt>& c);

    static bool is_player_detected; // declared by every walker; unused here
    static float speed;

    void start() override;
    void update() override;

    using SceneObject = engine::SceneObject;
    camera_follow* camera = nullptr;
    SceneObject* target = nullptr;
    SceneObject* player = nullptr;
    std::vector<SceneObject*> path;
    float reachDistance = 0.1f;
    std::int32_t currentPoint = 0;
    SceneObject* bowl_on_shelf = nullptr;
    SceneObject* bowl_n_hand = nullptr;
    SceneObject* bowl_on_table = nullptr;
    engine::AudioSource* pickSound = nullptr;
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
