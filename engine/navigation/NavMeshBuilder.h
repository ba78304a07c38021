// Turns a triangle soup into Detour's data for one tile with Recast: voxelise, keep what
// an upright agent can stand on, erode by its radius, and cut that into polygons.
#pragma once

#include "engine/navigation/NavGeometry.h"

#include <vector>

namespace engine {

struct NavBuildSettings {
    float cell_size = 0.1f;    // metres across a voxel
    float cell_height = 0.05f; // metres up a voxel
    float agent_radius = 0.3f;
    float agent_height = 1.7f;
    float agent_climb = 0.35f; // highest step walked up
    float max_slope = 45.0f;   // degrees
};

// Empty when nothing in the geometry can be walked on.
std::vector<unsigned char> build_nav_mesh(const NavGeometry& geometry,
                                          const NavBuildSettings& settings);

} // namespace engine
