// In the box's frame an upright box is a rectangle across the floor times a span of heights;
// an upright capsule moved level or upright sweeps its segment over a rectangle standing on
// a line across the floor, times a span of heights. The two parts of the distance are apart:
// across the floor, a segment against a rectangle; upright, a span against a span.
#include "engine/physics/SweepGap.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// A box turned by more than this off the upright is left to Bullet.
constexpr float kUpright = 1e-6f;

float point_to_rectangle(glm::vec2 p, glm::vec2 half) {
    return glm::length(glm::max(glm::abs(p) - half, glm::vec2(0)));
}

float point_to_segment(glm::vec2 p, glm::vec2 from, glm::vec2 along) {
    const float l2 = glm::dot(along, along);
    const float t = l2 > 0 ? std::clamp(glm::dot(p - from, along) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, from + along * t);
}

// Whether the segment enters the rectangle (Liang-Barsky clipping).
bool crosses(glm::vec2 from, glm::vec2 along, glm::vec2 half) {
    float enter = 0, leave = 1;
    for (int k = 0; k < 2; ++k) {
        if (along[k] == 0) {
            if (std::abs(from[k]) > half[k]) return false;
            continue;
        }
        float t0 = (-half[k] - from[k]) / along[k], t1 = (half[k] - from[k]) / along[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Two convex shapes apart are nearest at a corner of one of them.
float segment_to_rectangle(glm::vec2 from, glm::vec2 along, glm::vec2 half) {
    if (crosses(from, along, half)) return 0;
    float d = std::min(point_to_rectangle(from, half), point_to_rectangle(from + along, half));
    for (const glm::vec2 corner :
         {half, -half, glm::vec2(half.x, -half.y), glm::vec2(-half.x, half.y)})
        d = std::min(d, point_to_segment(corner, from, along));
    return d;
}

bool turned_about_the_upright(const RoundedBox& box) {
    const glm::vec3 up = box.inverse * glm::vec3(0, 1, 0);
    return std::abs(up.x) <= kUpright && std::abs(up.z) <= kUpright && up.y > 0;
}

} // namespace

std::optional<float> swept_gap(const UprightCapsule& capsule, glm::vec3 motion,
                               const RoundedBox& box) {
    const bool level = motion.y == 0;
    const bool upright = motion.x == 0 && motion.z == 0;
    if ((!level && !upright) || !turned_about_the_upright(box)) return std::nullopt;
    const glm::vec3 low = box.inverse * (capsule.low - box.centre);
    const glm::vec3 way = box.inverse * motion;
    const float lowest = low.y + std::min(0.0f, way.y);
    const float highest = low.y + capsule.length + std::max(0.0f, way.y);
    const float upright_gap = std::max({0.0f, lowest - box.core.y, -box.core.y - highest});
    const float across =
        segment_to_rectangle({low.x, low.z}, {way.x, way.z}, {box.core.x, box.core.z});
    return std::sqrt(upright_gap * upright_gap + across * across) - capsule.radius - box.margin;
}

// Moving up or down, the segment keeps its distance from the box across the floor; it meets
// the box once the upright gap between their ends has closed to what that leaves of the
// radii.
std::optional<SweepContact> upright_contact(const UprightCapsule& capsule, glm::vec3 motion,
                                            const RoundedBox& box, float clear) {
    if (motion.x != 0 || motion.z != 0 || motion.y == 0 || !turned_about_the_upright(box))
        return std::nullopt;
    const glm::vec3 low = box.inverse * (capsule.low - box.centre);
    const glm::vec2 across{low.x, low.z};
    const glm::vec2 half{box.core.x, box.core.z};
    const float reach = capsule.radius + box.margin;
    const float off = point_to_rectangle(across, half);
    if (off >= reach) return std::nullopt;
    const bool down = motion.y < 0;
    // The upright gap from the segment's leading end to the box's face it moves towards.
    const float apart = down ? low.y - box.core.y : -box.core.y - (low.y + capsule.length);
    if (!(apart > 0) || std::sqrt(apart * apart + off * off) - reach < clear) return std::nullopt;
    const float rise = std::sqrt(reach * reach - off * off);
    const float fraction = (apart - rise) / std::abs(motion.y);
    if (!(fraction <= 1)) return std::nullopt;
    const glm::vec2 nearest = glm::clamp(across, -half, half);
    const float face = down ? box.core.y : -box.core.y;
    const glm::vec3 on_core{nearest.x, face, nearest.y};
    const glm::vec3 centre{low.x, down ? face + rise : face - rise, low.z};
    const glm::vec3 normal = (centre - on_core) / reach;
    const glm::quat rotation = glm::conjugate(box.inverse);
    return SweepContact{fraction, rotation * normal,
                        box.centre + rotation * (on_core + normal * box.margin)};
}

} // namespace engine
