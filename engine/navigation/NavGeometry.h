// The scene's static solid shapes as one soup of world-space triangles: what the walkable
// mesh is built from. Triggers, dynamic colliders (doors, carried items) and whatever a
// character motor or a navigation agent carries are left out; inactive objects count,
// since the house does not move.
#pragma once

#include <vector>

namespace engine {

class Scene;

struct NavGeometry {
    std::vector<float> vertices; // x, y, z per corner
    std::vector<int> triangles;  // three corner indices each, wound outward
    bool empty() const { return triangles.empty(); }
};

NavGeometry collect_nav_geometry(const Scene& scene);

} // namespace engine
