// The view and projection of a camera object. The engine's frame has x right, y up and
// z forward; OpenGL looks down -z, so the view turns z round.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace engine {
class Camera;
class SceneObject;
} // namespace engine

namespace desktop {

struct CameraView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 eye{0};

    static CameraView of(const engine::Camera& camera, float aspect);
    // The same camera seen from another eye (a guarded one).
    static CameraView of(const engine::Camera& camera, float aspect, glm::vec3 eye);
    // ... and turned another way (a framed one).
    static CameraView of(const engine::Camera& camera, float aspect, glm::vec3 eye,
                         const glm::quat& turn);
    // A point's place in normalised device coordinates (x, y in -1..1 when on screen).
    glm::vec3 project(glm::vec3 world) const;
};

// An object's world transform as a matrix: position, rotation, scale.
glm::mat4 world_matrix(const engine::SceneObject& object);

// The world-aligned bounds of a box of `size` about `center` in the object's own frame.
struct WorldBounds {
    glm::vec3 lo, hi;
};
WorldBounds world_bounds(const engine::SceneObject& object, glm::vec3 center, glm::vec3 size);

} // namespace desktop
