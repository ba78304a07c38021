// The teacher of the mode 1 level 2 final cut scene: sits at the table, drinks the salted
// breakfast, cries and is sick.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/navigation/NavAgent.h"
#include "game/level/camera_follow.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace game {

class l2_pathFollowerEnd : public engine::Behaviour {
    ENGINE_CLASS(l2_pathFollowerEnd)
public:
    static void bind(engine::ClassBuilder<l2_pathFollowerEnd>& c);

    static bool is_player_detected; // declared by every walker; unused here
    static float speed;

    void start() override;
    void update() override;

    using SceneObject = engine::SceneObject;
    camera_follow* camera = nullptr;
    SceneObject* target = nullptr;
    SceneObject* player = nullptr;
    std::vector<SceneObject*> path;
    float reachDistance = 1.0f;
    std::int32_t currentPoint = 0;
    engine::AudioSource* crying = nullptr;
    engine::AudioSource* vomiting = nullptr;
    SceneObject* bowl_on_table = nullptr;
    SceneObject* bowl_in_hand = nullptr;
    engine::NavAgent* agent = nullptr;
    glm::vec3 pos_sit = {0, 0, 0};
    bool is_stop = false;

private:
    void changex();
    void Stop();
    void load_next();
    void PickPaper();
    engine::Routine Meal();
};

} // namespace game
