/*
 * Turns scene objects into matrices and world boxes, and cameras into view and projection. The
 * shorter overloads of `of` fill in the camera's own position and rotation and hand on to the
 * last, which does the work. Projecting a point uses both matrices of the result.
 */
#include "app/desktop/render/CameraView.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Camera.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace desktop {

glm::mat4 world_matrix(const engine::SceneObject& object) {
    const glm::mat4 t = glm::translate(glm::mat4(1), object.position());
    // Scale acts first, then rotation, then translation, so scaling follows the object's own axes.
    return glm::scale(t * glm::mat4_cast(object.rotation()), object.scale());
}

WorldBounds world_bounds(const engine::SceneObject& object, glm::vec3 center, glm::vec3 size) {
    const glm::mat4 m = glm::translate(world_matrix(object), center);
    // Starts inside out, so the first corner replaces both ends.
    WorldBounds b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks one axis's side: i = 5 gives +x, -y, +z.
        const glm::vec3 corner =
            0.5f * size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 w = m * glm::vec4(corner, 1);
        b.lo = glm::min(b.lo, w);
        b.hi = glm::max(b.hi, w);
    }
    return b;
}

CameraView CameraView::of(const engine::Camera& camera, float aspect) {
    return of(camera, aspect, camera.object().position());
}

CameraView CameraView::of(const engine::Camera& camera, float aspect, glm::vec3 eye) {
    return of(camera, aspect, eye, camera.object().rotation());
}

CameraView CameraView::of(const engine::Camera& camera, float aspect, glm::vec3 eye,
                          const glm::quat& turn) {
    CameraView v;
    v.eye = eye;
    // The object's scale is left out, so it cannot stretch the view.
    const glm::mat4 placed =
        glm::translate(glm::mat4(1), v.eye) * glm::mat4_cast(glm::normalize(turn));
    v.view = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(placed);
    // Perspective needs 0 < near < far: a camera with both at 0 gets 0.001 and 0.002.
    const float near_plane = std::max(camera.near_plane, 1e-3f);
    const float far_plane = std::max(camera.far_plane, near_plane * 2);
    v.projection = glm::perspective(glm::radians(std::clamp(camera.fov, 1.0f, 179.0f)),
                                    std::max(aspect, 1e-3f), near_plane, far_plane);
    return v;
}

glm::vec3 CameraView::project(glm::vec3 world) const {
    // clip.w is the depth ahead of the eye; behind it w is negative, and x and y can still fall
    // within -1..1.
    const glm::vec4 clip = projection * view * glm::vec4(world, 1);
    return glm::vec3(clip) / clip.w;
}

} // namespace desktop
