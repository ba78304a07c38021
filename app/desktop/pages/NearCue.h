// The warning before she can see you: her sight is one ray, so the window tells where it
// could turn. The cue is up while a teacher's eyes are near the player (within her sight
// distance and a margin), turned their way (within a wide angle of her forward direction)
// and nothing solid stands between; while she chases, it stays up. Its strength grows as
// she nears. Read from the scene; the game's sight stays as it is.
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Physics;
class Scene;
} // namespace engine

namespace desktop {

struct NearCue {
    static constexpr float kMargin = 3.0f;     // metres beyond her sight distance
    static constexpr float kHalfAngle = 70.0f; // degrees either side of where she faces

    float strength = 0; // 0: no cue; up to 1 as she comes within a metre
    glm::vec3 from{0};  // her eyes, when strength > 0

    bool on() const { return strength > 0; }
    static NearCue of(const engine::Scene& scene, const engine::Physics& physics);
};

} // namespace desktop
