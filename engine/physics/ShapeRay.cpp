/*
 * Intersects rays with a box, a sphere and an upright capsule analytically, with the shape centred
 * at the origin. The capsule is pieced together from an infinite cylinder and two spheres, so it
 * relies on the sphere's entry test. No state is kept, and directions must be unit length because
 * the sphere's quadratic drops its leading coefficient.
 */
#include "engine/physics/ShapeRay.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace engine {
namespace {

// Tested against one component in enter_box, but against a squared horizontal length in
// enter_capsule.
constexpr float kParallel = 1e-12f;

} // namespace

std::optional<RayEntry> enter_box(glm::vec3 origin, glm::vec3 direction, glm::vec3 half) {
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(direction[i]) < kParallel) {
            // A ray parallel to this pair of faces never crosses them, so it either misses
            // outright or leaves the interval alone; this also avoids dividing by zero.
            if (std::abs(origin[i]) > half[i]) return std::nullopt;
            continue;
        }
        const float inv = 1 / direction[i];
        float t1 = (-half[i] - origin[i]) * inv, t2 = (half[i] - origin[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        // The last pair of faces entered is the one hit: from x = -3 along +x with half 1, near
        // becomes 2.
        if (t1 > near) {
            near = t1;
            axis = i;
        }
        far = std::min(far, t2);
    }
    // Past it, or inside it already.
    if (axis < 0 || near > far || near <= 0) return std::nullopt;
    RayEntry entry{near, {0, 0, 0}};
    entry.normal[axis] = direction[axis] > 0 ? -1.0f : 1.0f;
    return entry;
}

std::optional<RayEntry> enter_sphere(glm::vec3 origin, glm::vec3 direction, float radius) {
    const float b = glm::dot(origin, direction);
    const float c = glm::dot(origin, origin) - radius * radius;
    // Rejecting origins inside and rays heading away leaves the smaller root as the entry.
    if (c <= 0 || b >= 0) return std::nullopt;
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    const glm::vec3 at = origin + t * direction;
    // A zero radius has no outward direction to divide out, so the normal faces back along the
    // ray.
    return RayEntry{t, radius > 0 ? at / radius : -direction};
}

std::optional<RayEntry> enter_capsule(glm::vec3 origin, glm::vec3 direction, float radius,
                                      float half_segment) {
    if (capsule_holds(origin, radius, half_segment)) return std::nullopt;
    std::optional<RayEntry> best;
    // The side.
    const float a = direction.x * direction.x + direction.z * direction.z;
    if (a > kParallel) {
        const float b = origin.x * direction.x + origin.z * direction.z;
        const float c = origin.x * origin.x + origin.z * origin.z - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            const glm::vec3 at = origin + t * direction;
            if (t > 0 && std::abs(at.y) <= half_segment)
                best = RayEntry{t, glm::vec3(at.x, 0, at.z) / radius};
        }
    }
    // The caps, where they stand out beyond the side.
    for (const float end : {-half_segment, half_segment}) {
        const glm::vec3 centre(0, end, 0);
        // With radius 0.5 and half_segment 1, a ray straight down from y = 5 meets the lower
        // sphere at y = -0.5, rejected as inside the capsule, then the upper at y = 1.5, kept at
        // distance 3.5.
        auto cap = enter_sphere(origin - centre, direction, radius);
        if (!cap || (best && cap->distance >= best->distance)) continue;
        const float y = origin.y + cap->distance * direction.y;
        if (end > 0 ? y >= end : y <= end) best = cap;
    }
    return best;
}

bool box_holds(glm::vec3 point, glm::vec3 half) {
    return std::abs(point.x) <= half.x && std::abs(point.y) <= half.y &&
           std::abs(point.z) <= half.z;
}

bool sphere_holds(glm::vec3 point, float radius) {
    return glm::dot(point, point) <= radius * radius;
}

bool capsule_holds(glm::vec3 point, float radius, float half_segment) {
    // Taking off the nearest segment point leaves a sphere test: with half_segment 1, y = 1.3
    // becomes 0.3 and y = 0.4 becomes 0.
    point.y -= std::clamp(point.y, -half_segment, half_segment);
    return sphere_holds(point, radius);
}

} // namespace engine
