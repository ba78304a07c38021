// Built walkable meshes kept on disk, one file per geometry: `<dir>/<hash>.navmesh`. A file
// that is short, foreign, damaged or not a mesh Detour can safely read is as missing, so the
// mesh is built again.
#pragma once

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBuilder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// FNV-1a 64 over the triangles, the build settings and the data format.
std::uint64_t nav_mesh_hash(const NavGeometry& geometry, const NavBuildSettings& settings);

std::string nav_cache_file(const std::string& dir, std::uint64_t hash);
std::optional<std::vector<unsigned char>> read_nav_cache(const std::string& dir,
                                                         std::uint64_t hash);
// Through a temporary file and a rename, so a reader never sees half a file. False when
// the folder cannot be written.
bool write_nav_cache(const std::string& dir, std::uint64_t hash,
                     const std::vector<unsigned char>& data);

} // namespace engine
