// How near an upright capsule comes to a box over the whole of a level or upright move, and
// where an upright one first meets it, worked out directly: the sweeps leave to Bullet only
// the boxes these cannot answer for.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

// A capsule standing upright: the segment from `low` up by `length`, and its radius.
struct UprightCapsule {
    glm::vec3 low{0};
    float length = 0;
    float radius = 0;
};

// A box: its centre, the inverse of its rotation, the half extents of its core and the margin
// that rounds it (Bullet's box is the core grown by the margin).
struct RoundedBox {
    glm::vec3 centre{0};
    glm::quat inverse{1, 0, 0, 0};
    glm::vec3 core{0};
    float margin = 0;
};

// The least gap between their surfaces while the capsule moves by `motion`; nothing when the
// move is neither level nor upright, or the box is turned other than about the upright.
std::optional<float> swept_gap(const UprightCapsule& capsule, glm::vec3 motion,
                               const RoundedBox& box);

struct SweepContact {
    float fraction = 0;  // of the motion, travelled before they touch
    glm::vec3 normal{0}; // out of the box
    glm::vec3 point{0};  // on the box's surface
};

// Where an upright move first brings the capsule against the box, at least `clear` apart at
// the start; nothing when it never does within the move, when they are nearer than that at
// the start, or when the move or the box is not of the kinds swept_gap takes.
std::optional<SweepContact> upright_contact(const UprightCapsule& capsule, glm::vec3 motion,
                                            const RoundedBox& box, float clear);

} // namespace engine
