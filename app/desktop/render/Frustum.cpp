#include "app/desktop/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace desktop {

Frustum::Frustum(const glm::mat4& view_projection) {
    // Each plane is a sum or a difference of the matrix's last row and another row: a clip
    // coordinate within -w..w.
    const glm::mat4 m = glm::transpose(view_projection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<std::size_t>(2 * axis)] = m[3] + m[axis];
        planes_[static_cast<std::size_t>(2 * axis + 1)] = m[3] - m[axis];
    }
}

bool Frustum::may_see(glm::vec3 lo, glm::vec3 hi) const {
    for (const glm::vec4& p : planes_) {
        // The box's corner furthest along the plane's normal.
        const glm::vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
        if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
    }
    return true;
}

} // namespace desktop
