// Whether a character motor's fixed step can be left out: its last step changed nothing, its
// input and state are as that step left them, and no collider came near it since. The step
// would do again exactly what it did, so a motor standing still costs nothing.
#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <array>

namespace engine {

class CharacterMotor;

class MotorRest {
public:
    bool holds(const PhysicsWorld& world, const CharacterMotor& motor, float seconds) const;
    // Around a step: what the motor was before it, and the colliders the step looked at.
    void begin(PhysicsWorld& world, const CharacterMotor& motor, float seconds);
    void end(PhysicsWorld& world, const CharacterMotor& motor, float seconds);

private:
    // Everything the step reads or writes, compared bit for bit.
    using State = std::array<float, 18>;
    static State state_of(const CharacterMotor& motor, float seconds);

    State before_{};
    bool resting_ = false;
    int watch_ = -1;
};

} // namespace engine
