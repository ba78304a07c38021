// The six planes of a view: whether a world box may show in it. Conservative: a box near a
// corner of the view may be said to show though it does not, never the other way.
#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace desktop {

class Frustum {
public:
    explicit Frustum(const glm::mat4& view_projection);
    // False only where the box lies wholly outside one of the planes.
    bool may_see(glm::vec3 lo, glm::vec3 hi) const;

private:
    std::array<glm::vec4, 6> planes_{}; // inside where dot(plane, (p, 1)) >= 0
};

} // namespace desktop
