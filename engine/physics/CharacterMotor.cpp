/*
 * Keeps the view as two angles and writes them out as rotations, yaw on the object and pitch on
 * its first child, so looking up leaves the object upright.
 */
#include "engine/physics/CharacterMotor.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {

void CharacterMotor::bind(ClassBuilder<CharacterMotor>& c) {
    c.field("speed", &CharacterMotor::speed);
    c.field("radius", &CharacterMotor::radius);
    c.field("height", &CharacterMotor::height);
    c.field("step_height", &CharacterMotor::step_height);
    c.field("gravity", &CharacterMotor::gravity);
    c.field("slope_limit", &CharacterMotor::slope_limit);
}

SceneObject* CharacterMotor::view_camera() const {
    const auto& kids = object().children();
    return kids.empty() ? nullptr : kids.front();
}

void CharacterMotor::awake() {
    const glm::vec3 ahead = object().local_rotation() * glm::vec3(0, 0, 1);
    // Facing +x gives atan2(1, 0), a yaw of 90; facing straight up or down gives no heading, so
    // yaw_ stays.
    if (ahead.x != 0 || ahead.z != 0) yaw_ = glm::degrees(std::atan2(ahead.x, ahead.z));
}

void CharacterMotor::set_view(float yaw_degrees, float pitch_degrees) {
    yaw_ = yaw_degrees;
    pitch_ = std::clamp(pitch_degrees, -89.0f, 89.0f);
    object().set_local_rotation(glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)));
    // A positive turn about x tips +z down, hence the minus.
    if (SceneObject* eye = view_camera())
        eye->set_local_rotation(glm::angleAxis(glm::radians(-pitch_), glm::vec3(1, 0, 0)));
}

} // namespace engine
