/*
 * Compares a motor's state before and after a step, and if no bit changed, arms a watch on the box
 * that step looked at, so later steps can be skipped while state and watch both hold.
 */
#include "engine/physics/MotorRest.h"

#include "engine/core/Bitwise.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterMotor.h"

namespace engine {

// Pitch is left out because CharacterMovement::move never reads it: looking up or down does not
// end a rest.
MotorRest::State MotorRest::state_of(const CharacterMotor& motor, float seconds) {
    const SceneObject& o = motor.object();
    const glm::vec3 at = o.position(), local = o.local_position();
    return {motor.move.x,
            motor.move.y,
            motor.yaw(),
            motor.speed,
            motor.radius,
            motor.height,
            motor.step_height,
            motor.gravity,
            motor.slope_limit,
            motor.grounded ? 1.0f : 0.0f,
            motor.fall_speed,
            seconds,
            at.x,
            at.y,
            at.z,
            local.x,
            local.y,
            local.z};
}

bool MotorRest::holds(const PhysicsWorld& world, const CharacterMotor& motor, float seconds) const {
    // resting_ is tested first: it is true only once end() has given watch_ a real index.
    if (!resting_ || !world.watch_holds(watch_)) return false;
    const State now = state_of(motor, seconds);
    return same_bits(now, before_);
}

void MotorRest::begin(PhysicsWorld& world, const CharacterMotor& motor, float seconds) {
    before_ = state_of(motor, seconds);
    resting_ = false;
    world.begin_record();
}

void MotorRest::end(PhysicsWorld& world, const CharacterMotor& motor, float seconds) {
    // Taken before the early return, so the recording begin() opened is closed even when the motor
    // moved.
    const Box looked = world.end_record();
    const State after = state_of(motor, seconds);
    resting_ = same_bits(after, before_);
    if (!resting_) return;
    // One watch is added at the first rest and re-armed at later ones.
    if (watch_ < 0) watch_ = world.add_watch();
    world.arm_watch(watch_, looked);
    resting_ = world.watch_holds(watch_);
}

} // namespace engine
