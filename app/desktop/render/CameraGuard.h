// Keeps a following camera's eye inside the room it films: when a wall stands between the
// camera's target and where the camera has got to (it lags round a corner, or its offset
// puts it through a wall), or the eye comes nearer a wall than the near plane allows, the
// eye is drawn from nearer the target, clear of that wall; and it never stands inside her.
// Only what the window draws changes, never the camera itself.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Camera;
class SceneObject;
class Shape;
} // namespace engine

namespace desktop {

struct WallBox {
    glm::vec3 lo, hi;
};

class CameraGuard {
public:
    static constexpr float kClearance =
        0.25f; // metres kept off the walls, more than the near plane reaches

    // What an eye keeps clear of among the still shapes: the walls (under a "Walls" group),
    // the floor slabs and ceilings, and solid furniture taller than a person.
    static std::vector<WallBox> walls(const std::vector<const engine::Shape*>& still);
    // The object a camera follows (a reference field "target" of one of its components).
    static const engine::SceneObject* target_of(const engine::Camera& camera);
    // Where to draw the camera's eye from: clear of the walls, and of the figures' bodies.
    static glm::vec3 eye(const engine::Camera& camera, const std::vector<WallBox>& walls,
                         const std::vector<const engine::Shape*>& figures = {});

    // Whether the eye keeps its clearance from all the walls.
    static bool clear(glm::vec3 eye, const std::vector<WallBox>& walls);

private:
    static glm::vec3 clear_of_walls(const engine::Camera& camera,
                                    const std::vector<WallBox>& walls);
};

} // namespace desktop
