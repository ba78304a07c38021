// A cut-scene camera that trails its target at an offset, looking at it, closing a fixed
// fraction of the way each physics step.
#pragma once

#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace game {

class camera_follow : public engine::Behaviour {
    ENGINE_CLASS(camera_follow)
public:
    static void bind(engine::ClassBuilder<camera_follow>& c);

    void fixed_update() override;

    engine::SceneObject* target = nullptr;
    float smoot_speed = 0.125f;
    glm::vec3 offset = {0, 0, 0};
};

} // namespace game
