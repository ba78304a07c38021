// Where she looks, drawn in play: her sight is one ray along her forward direction, so a
// faint narrow wedge lies on the floor before her, from her feet out to as far as the ray
// reaches (her sight distance, or the first thing solid in its way), with a brighter line
// down its middle. Red while she chases. Only drawn; her sight stays the game's.
#pragma once

#include "app/desktop/render/Vertex.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Camera;
class Physics;
class Scene;
} // namespace engine

namespace desktop {

struct Sight {
    glm::vec3 eye, forward; // forward: flat, unit
    float floor = 0;        // the height of her feet
    float reach = 0;        // how far the ray goes before something stops it
    float distance = 0;     // her sight distance
};

class SightCone {
public:
    static constexpr float kHalfAngle = 7.0f; // degrees either side of the ray
    static constexpr float kAlpha = 0.22f;
    static constexpr glm::vec3 kCalm = {1.0f, 0.92f, 0.45f};
    static constexpr glm::vec3 kChasing = {1.0f, 0.25f, 0.2f};

    // Whether the camera is the player's own (in play; not a cut scene's).
    static bool in_play(const engine::Camera& camera);
    // Whether a patrol chases the player.
    static bool chasing();
    // Every live sight line of the scene (the behaviours registered as her eyes).
    static std::vector<Sight> of(const engine::Scene& scene, const engine::Physics& physics);
    static void add(std::vector<Vertex>& out, const Sight& sight, glm::vec3 colour);
};

} // namespace desktop
