// A light of its own for every room: each floor slab (a Shape under a "Floors" group) with a
// ceiling over it lights the storey above it from a lamp under that ceiling, and only within
// its own walls, so a lamp never shines through into the next room. A slab in the open (a
// balcony) has none. Read from the scene, so a new room is lit.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Scene;
}

namespace desktop {

struct RoomLight {
    glm::vec3 lamp;   // where the light comes from
    glm::vec3 lo, hi; // the room it lights
};

class RoomLights {
public:
    static constexpr int kMost = 32;       // the shader's array
    static constexpr float kStorey = 3.0f; // floor to the next floor's top
    static constexpr float kLampBelowCeiling = 0.6f;

    static std::vector<RoomLight> of(const engine::Scene& scene);
};

} // namespace desktop
