// Where a ray enters a box, a sphere or an upright capsule, in the shape's own frame (centred
// on it). Exact, where a general convex cast stops short by its tolerance; a ray that starts
// inside (or on) the shape never enters it.
#pragma once

#include <glm/vec3.hpp>
#include <optional>

namespace engine {

struct RayEntry {
    float distance = 0;           // along the unit direction
    glm::vec3 normal = {0, 1, 0}; // of the surface entered, in the shape's frame
};

std::optional<RayEntry> enter_box(glm::vec3 origin, glm::vec3 direction, glm::vec3 half);
std::optional<RayEntry> enter_sphere(glm::vec3 origin, glm::vec3 direction, float radius);
// Upright along y: the segment between the caps' centres runs from -half_segment to
// +half_segment.
std::optional<RayEntry> enter_capsule(glm::vec3 origin, glm::vec3 direction, float radius,
                                      float half_segment);

bool box_holds(glm::vec3 point, glm::vec3 half);
bool sphere_holds(glm::vec3 point, float radius);
bool capsule_holds(glm::vec3 point, float radius, float half_segment);

} // namespace engine
