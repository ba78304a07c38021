// Walks the player over the walkable mesh through its CharacterMotor, as someone at the
// keys would: face the next corner, hold forward, ease off near the end. The playtest
// runner's `walk` uses it, and so will the self-playing demo.
#pragma once

#include <glm/vec3.hpp>
#include <limits>
#include <vector>

namespace engine {
class CharacterMotor;
class Navigation;
} // namespace engine

namespace app {

class PlayerWalker {
public:
    // Plans from `feet` to the walkable spot nearest `goal`; false when there is no way.
    bool plan(const engine::Navigation& nav, glm::vec3 feet, glm::vec3 goal);

    // Sets this frame's input. True, with the motor held still, once the feet stand at
    // the spot.
    bool steer(engine::CharacterMotor& motor, glm::vec3 feet, double seconds);

    bool arrived(glm::vec3 feet) const;
    glm::vec3 spot() const { return spot_; }
    const std::vector<glm::vec3>& corners() const { return corners_; }

    float arrive_within = 0.2f;  // metres, across
    float climb_within = 0.6f;   // metres, up or down: the mesh floats over stairs
    float corner_within = 0.15f; // a corner this near is passed
    float ease_from = 0.6f;      // metres before the spot where the walk slows
    float slowest = 0.25f;       // the least forward input while easing
    float stuck_after = 1.0f;    // seconds without getting nearer before planning again

private:
    float left_from(glm::vec3 feet) const;

    const engine::Navigation* nav_ = nullptr;
    std::vector<glm::vec3> corners_;
    std::size_t next_ = 0;
    glm::vec3 spot_ = {0, 0, 0};
    float best_ = std::numeric_limits<float>::infinity();
    double stalled_ = 0;
};

} // namespace app
