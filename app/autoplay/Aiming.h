// Aiming the view at a thing: the point of it that the aim ray meets first, and what the
// thing is to a press (a door's leaf swings; anything else is taken or used).
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Animator;
class Physics;
class SceneObject;
} // namespace engine

namespace app {

// A point of the target's collider box, from its middle out, that a ray from the eye meets
// before anything else; the middle when none is (or the target has no box).
glm::vec3 aim_point(const engine::Physics& physics, glm::vec3 eye,
                    const engine::SceneObject& target);

// The door clip of the object or of one above it (a cupboard leaf's hinge); null if none.
const engine::Animator* door_clip(const engine::SceneObject* o);

// Whether `o` is `root` or lies under it.
bool within(const engine::SceneObject* o, const engine::SceneObject* root);

} // namespace app
