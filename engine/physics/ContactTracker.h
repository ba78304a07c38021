// Which triggers hold which colliders, and which solids each motor's capsule touches, from
// one fixed step to the next; what began or ended goes to the behaviours of both objects.
#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <utility>
#include <vector>

namespace engine {

class CharacterMotor;

class ContactTracker {
public:
    // Forgets every overlap without telling anyone (the scene is going).
    void clear();
    // After the motors have moved and the world is in sync. `motors` in scene order.
    void step(PhysicsWorld& world, const std::vector<CharacterMotor*>& motors);

private:
    using Pair = std::pair<int, int>; // collider indices, lower first

    // What a motor's capsule touched where it stood, kept while nothing comes near it.
    struct Touches {
        glm::vec3 at{0};
        Capsule capsule;
        std::vector<int> found;
        int watch = -1;
    };

    void find_trigger_changes(PhysicsWorld& world);
    void find_touches(PhysicsWorld& world, const CharacterMotor& motor, Touches& memo,
                      std::vector<int>& out);

    // The trigger pairs overlapping as the last search found them, by collider: each
    // collider's partners. The behaviours were told of all but those held back.
    std::vector<std::vector<int>> partners_of_;
    std::vector<Pair> held_; // found, not told yet: a behaviour of theirs had not started
    std::vector<Pair> removed_, added_, gone_, fresh_, ended_, began_; // ascending
    std::vector<std::vector<int>> touching_;                           // per motor, ascending
    std::vector<Touches> touches_found_;                               // per motor
    std::vector<int> touches_, changed_, partners_;
};

} // namespace engine
