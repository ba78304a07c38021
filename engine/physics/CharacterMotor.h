// Moves its object as an upright capsule: walks by input at `speed`, turns, looks up and
// down through its view camera (the object's first child), slides along walls, steps up
// stairs and falls under gravity. The physics world moves it in the fixed step.
#pragma once

#include "engine/core/Behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class CharacterMotor : public Behaviour {
    ENGINE_CLASS(CharacterMotor)
public:
    static void bind(ClassBuilder<CharacterMotor>& c);
    bool carries_colliders() const override { return true; }

    // Input, set every frame by the desktop app, the playtest runner or the demo player:
    // x strafes right, y walks forward, each in -1..1.
    glm::vec2 move = {0, 0};

    // View angles in degrees: yaw about the vertical axis, pitch up.
    void set_view(float yaw_degrees, float pitch_degrees);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    SceneObject* view_camera() const;
    // Takes the yaw the scene turned the object to.
    void awake() override;

    float speed = 2.5f; // units per second
    float radius = 0.3f;
    float height = 1.7f;
    float step_height = 0.35f;
    float gravity = 9.81f;
    float slope_limit = 50.0f; // degrees: steeper ground is a wall to slide down

    bool grounded = false;   // written by the physics world
    float fall_speed = 0.0f; // written by the physics world

private:
    float yaw_ = 0, pitch_ = 0;
};

} // namespace engine
