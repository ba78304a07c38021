// What a top-down drawing of one floor shows, read from the loaded scene: the footprints
// of its colliders (floors, walls, furniture, doors, door zones, exits), the walkable
// mesh, one level's items, targets and stars, and that level's start mark.
//
// Floor f is the band y in [3f - 0.5, 3f + 2.5]. Static solid colliders there are floors
// (thin, their top within 0.3 m below to 0.1 m above the floor's level; a floor of 4 m² or
// more names its room: "Landing2" is more of the "Landing"), overhead (wholly above 2 m:
// lintels, ceilings; not drawn) or obstacles: walls in a group named "Walls", steps in one
// named "Stairs", furniture otherwise. Dynamic colliders are door leaves when they swing on
// a "door" Animator; other moving things are left out, except the chosen level's own.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Navigation;
class Scene;
} // namespace engine

namespace app {

enum class MapKind { floor, wall, stairs, furniture, door, zone, exit, item, target, star };

struct MapFeature {
    MapKind kind = MapKind::furniture;
    // Corners in x and z, or a circle when empty.
    std::vector<glm::vec2> outline;
    glm::vec2 centre{0, 0};
    float radius = 0;
    glm::vec4 colour{0.6f, 0.6f, 0.6f, 1}; // the object's Shape colour when it has one
    // The tag of zones, exits and the level's things; a room's floor: its object's name.
    std::string label;
    // Doors: where the hinge stands and how far the leaf swings (degrees about +y).
    std::optional<glm::vec2> hinge;
    float swing_degrees = 0;
};

struct MapArrow {
    glm::vec2 position{0, 0};
    float yaw_degrees = 0; // 0 looks along +z, 90 along +x
};

struct FloorMap {
    int floor = 0;
    // The extent of every collider of the scene, both floors, so that the drawings of
    // the two floors line up.
    glm::vec2 min{0, 0}, max{0, 0};
    std::vector<MapFeature> features;
    bool walkable_ready = false;
    std::vector<std::array<glm::vec2, 3>> walkable;
    std::optional<MapArrow> start;
};

inline constexpr float kStoreyHeight = 3.0f;

// `level` 0 shows no level; otherwise /Levels/M{mode}L{level} and /StartMarks/M{mode}L{level},
// whatever their active flags.
FloorMap read_floor_map(const engine::Scene& scene, const engine::Navigation& navigation, int floor,
                        int mode, int level);

} // namespace app
