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

    // The ray from the camera through a screen point (pixels, origin top left, y down) of a
    // screen of that size, as the window draws it.
    Ray screen_point_to_ray(glm::vec2 point, glm::vec2 screen_size) const;
    // Where a world point appears on such a screen; none when it is not in front of the camera.
    std::optional<glm::vec2> world_to_screen_point(glm::vec3 world, glm::vec2 screen_size) const;

    float fov = 60.0f;       // vertical, degrees
    float near_plane = 0.1f; // nearer costs the depth precision the house needs
    float far_plane = 200.0f;
    int depth = 0;
};

} // namespace engine
