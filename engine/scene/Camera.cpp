/*
 * Picks the camera to draw through and converts between screen pixels and world space. The two
 * conversions run the same steps in opposite order: pixels, coordinates from -1 to 1, camera
 * space, world. The size floor and the fov clamp stand in both, and must stay equal for a point to
 * survive the round trip.
 */
#include "engine/scene/Camera.h"

#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

void Camera::bind(ClassBuilder<Camera>& c) {
    c.field("fov", &Camera::fov);
    c.field("near_plane", &Camera::near_plane);
    c.field("far_plane", &Camera::far_plane);
    c.field("depth", &Camera::depth);
}

Camera* Camera::active(const Scene& scene) {
    Camera* best = nullptr;
    for (SceneObject* o : scene.objects()) {
        if (!o->active()) continue;
        // The >= lets a later camera replace an earlier one of equal depth.
        for (auto& c : o->components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled())
                if (!best || cam->depth >= best->depth) best = cam;
    }
    return best;
}

Ray Camera::screen_point_to_ray(glm::vec2 point, glm::vec2 screen_size) const {
    // At least one pixel each way, so a zero-sized screen divides by nothing smaller than 1.
    const glm::vec2 size = glm::max(screen_size, glm::vec2(1));
    const float ndc_x = 2 * point.x / size.x - 1;
    const float ndc_y = 1 - 2 * point.y / size.y;
    // Half the view's height at distance 1: fov 60 gives tan 30°, about 0.577.
    const float half = std::tan(glm::radians(std::clamp(fov, 1.0f, 179.0f)) / 2);
    // The camera looks along its object's +z with +x to the right of the screen.
    const glm::vec3 local(ndc_x * half * size.x / size.y, ndc_y * half, 1);
    const SceneObject& o = object();
    return {o.position(), glm::normalize(glm::normalize(o.rotation()) * local)};
}

// The inverse of `screen_point_to_ray`.
std::optional<glm::vec2> Camera::world_to_screen_point(glm::vec3 world,
                                                       glm::vec2 screen_size) const {
    const SceneObject& o = object();
    const glm::vec3 local = glm::inverse(glm::normalize(o.rotation())) * (world - o.position());
    // Dividing by a z of zero or less would blow up or mirror the point.
    if (local.z <= 1e-6f) return std::nullopt;
    const glm::vec2 size = glm::max(screen_size, glm::vec2(1));
    const float half = std::tan(glm::radians(std::clamp(fov, 1.0f, 179.0f)) / 2);
    const float ndc_x = local.x / local.z / (half * size.x / size.y);
    const float ndc_y = local.y / local.z / half;
    return glm::vec2((ndc_x + 1) / 2 * size.x, (1 - ndc_y) / 2 * size.y);
}

} // namespace engine
