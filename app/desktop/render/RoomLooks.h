// Each room's own palette and materials, so that a glance tells where you are: the walls,
// floor and ceiling of the house take the colour and pattern of the room they face, found
// from the room's floor slab (named after the room, under its storey's "Floors" group).
// Walls of a room with a dado (the kitchen's tiles, the study's panelling) are split at
// its height. Everything else keeps its own colour.
#pragma once

#include "app/desktop/render/SurfacePatterns.h"
#include "app/desktop/render/Vertex.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace desktop {

struct Surface {
    glm::vec3 colour;
    Pattern pattern;
};

struct RoomLook {
    const char* storey; // "Ground" or "First"
    const char* room;   // the slab's name without its trailing number
    Surface walls, floor;
    Surface dado{{0, 0, 0}, Pattern::none}; // below `dado_top` over the floor, when set
    float dado_top = 0;
};

class RoomLooks {
public:
    static const std::vector<RoomLook>& table();
    static const RoomLook* find(const std::string& storey, const std::string& slab);

    explicit RoomLooks(const engine::Scene& scene);

    // Recolours the triangles from `first` on, just built for a still shape of `object`.
    void dress(std::vector<Vertex>& vertices, std::size_t first,
               const engine::SceneObject& object) const;

    // The room a point stands in, or null (outdoors, or inside a wall).
    const RoomLook* room_at(glm::vec3 p) const;

private:
    struct Room {
        glm::vec3 lo, hi;
        const RoomLook* look;
    };
    const Room* room_of(glm::vec3 p) const;
    // Dresses an upright wall rectangle (two triangles) in stretches; false: not one.
    bool wall_face(const Vertex* six, std::vector<Vertex>& out) const;

    std::vector<Room> rooms_;
    std::vector<float> cuts_x_, cuts_z_; // the rooms' edges, where a wall's look may change
};

} // namespace desktop
