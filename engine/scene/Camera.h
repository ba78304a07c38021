// A view into the scene. The desktop app draws through the active camera: the live
// camera with the highest `depth` (the last in scene order among equals), looking along
// its object's forward direction.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class Scene;

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction; // unit length
};

class Camera : public Component {
    ENGINE_CLASS(Camera)
public:
    static void bind(ClassBuilder<Camera>& c);

    // The camera to draw through, or null when the scene has none live.
    static Camera* active(const Scene& scene);

    // Screen points are pixels of a screen of `screen_size`, origin top left, y down, as the
    // window draws through this camera.
    Ray screen_point_to_ray(glm::vec2 point, glm::vec2 screen_size) const;
    // Where a world point appears; none when it is behind the camera.
    std::optional<glm::vec2> world_to_screen_point(glm::vec3 world, glm::vec2 screen_size) const;

    float fov = 60.0f; // vertical, degrees
    float near_plane = 0.05f;
    float far_plane = 200.0f;
    int depth = 0;
};

} // namespace engine
