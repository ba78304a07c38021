/*
 * Turns the object toward the target, then moves it part of the way to the target plus offset,
 * both worked out from its position before the step.
 */
#include "game/level/camera_follow.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace game {

void camera_follow::bind(engine::ClassBuilder<camera_follow>& c) {
    c.field("target", &camera_follow::target);
    c.field("smoot_speed", &camera_follow::smoot_speed);
    c.field("offset", &camera_follow::offset);
}

void camera_follow::fixed_update() {
    engine::SceneObject& self = object();
    const glm::vec3 here = self.position();
    const glm::vec3 aim = target->position() - here;
    // Coinciding points give no direction to normalize, so the old rotation stays.
    if (glm::length(aim) > 1e-6f) {
        // Our forward is +z; quatLookAt looks along -z.
        self.set_rotation(glm::quatLookAt(-glm::normalize(aim), glm::vec3(0, 1, 0)));
    }
    const glm::vec3 desired = target->position() + offset;
    // At 0.125 a gap of 8 units shrinks to 7; above 1 it would overshoot.
    const float t = std::clamp(smoot_speed, 0.0f, 1.0f);
    self.set_position(here + (desired - here) * t);
}

} // namespace game
