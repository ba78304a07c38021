// What the window shows of the teacher's attention: which walkers are chasing the player
// (every live one whose class's `is_player_detected` flag is up) and whether the caught
// scene is on. Read by reflection, so any walker class with that flag counts.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Scene;
}

namespace desktop {

struct ChaseAlert {
    std::vector<glm::vec3> heads; // a point just over each chasing walker's head
    bool caught = false;

    bool chasing() const { return !heads.empty(); }
    static ChaseAlert of(const engine::Scene& scene);
};

} // namespace desktop
