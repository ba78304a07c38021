// One fixed step of a character motor: its object walks as an upright capsule that slides
// along walls, steps up what is low enough, keeps to the ground going down and falls when
// there is none.
#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace engine {

class CharacterMotor;
class SceneObject;

class CharacterMovement {
public:
    // The capsule the motor moves as, relative to its object's position (the feet); `grow`
    // widens it on every side.
    static Capsule capsule(const CharacterMotor& motor, float grow = 0);

    void move(PhysicsWorld& world, CharacterMotor& motor, float seconds);
    // Where the motor, standing still, would be after a step from `position` and stay: out of
    // what it overlaps and down onto the ground within a step below. None when it would still
    // be pushed about (wedged) or has no ground there to stand on. Moves nothing.
    std::optional<glm::vec3> rest(PhysicsWorld& world, const CharacterMotor& motor,
                                  glm::vec3 position);

private:
    void begin(PhysicsWorld& world, const CharacterMotor& motor);

    struct Slide {
        bool blocked = false;
        bool landed = false; // stopped on walkable ground
        float travelled = 0;
    };

    // Whether it came clear within its pushes.
    bool free_from_overlaps(glm::vec3& position);
    // Moves by `motion` until it meets something, stopping a skin short of it; `hit` is what
    // stopped it.
    float advance(glm::vec3& position, glm::vec3 motion, std::optional<SweepHit>& hit);
    // Moves by `motion`, sliding along what it meets. `flat` slides keep horizontal;
    // `land` stops on ground that holds the motor up.
    Slide slide(glm::vec3& position, glm::vec3 motion, bool flat, bool land);
    // Down by up to `reach` onto ground no higher than `highest`; stays put if there is none.
    bool settle(glm::vec3& position, float reach, float highest);
    static bool further(glm::vec3 a, glm::vec3 b, glm::vec3 start);
    bool walkable(glm::vec3 normal) const;
    bool holds_up(const SweepHit& hit, float highest);

    PhysicsWorld* world_ = nullptr;
    const SceneObject* self_ = nullptr;
    Capsule shape_;
    float min_ground_normal_ = 0;
    std::vector<Contact> contacts_;
};

} // namespace engine
