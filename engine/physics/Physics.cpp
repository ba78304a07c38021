/*
 * Holds a scene's collision world, its character motors and its contact tracking together. Loading
 * gathers the motors and gives each a rest at the same index; a step syncs the world, moves the
 * live motors in turn, then runs the contacts over where they ended up. Queries sync first too, so
 * they see changes made since the last step.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/CharacterMotor.h"
#include "engine/physics/CharacterMovement.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MotorRest.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// An endless ray still ends: past the house and the garden.
constexpr float kLongestRay = 1000.0f;

} // namespace

struct Physics::World {
    PhysicsWorld world;
    CharacterMovement movement;
    ContactTracker contacts;
    std::vector<CharacterMotor*> motors;
    std::vector<MotorRest> rests; // per motor
    bool loaded = false;
};

Physics::Physics() : world_(std::make_unique<World>()) {}
Physics::~Physics() = default;

void Physics::load(Scene& scene) {
    unload();
    world_->world.load(scene);
    for (SceneObject* o : scene.objects())
        for (const auto& c : o->components())
            if (auto* motor = dynamic_cast<CharacterMotor*>(c.get()))
                world_->motors.push_back(motor);
    // Unloading emptied the list, so each motor starts with a fresh rest.
    world_->rests.resize(world_->motors.size());
    world_->loaded = true;
}

void Physics::unload() {
    world_->contacts.clear();
    world_->motors.clear();
    world_->rests.clear();
    world_->world.unload();
    world_->loaded = false;
}

void Physics::step(double seconds) {
    World& w = *world_;
    if (!w.loaded) return;
    w.world.sync();
    const auto dt = static_cast<float>(seconds);
    for (std::size_t m = 0; m < w.motors.size(); ++m) {
        CharacterMotor* motor = w.motors[m];
        if (!motor->is_live()) continue;
        MotorRest& rest = w.rests[m];
        // While the rest holds, the move is skipped; otherwise begin and end must bracket it.
        if (!rest.holds(w.world, *motor, dt)) {
            rest.begin(w.world, *motor, dt);
            w.movement.move(w.world, *motor, dt);
            rest.end(w.world, *motor, dt);
        }
        // The next motor, and the events, meet this one where it now stands.
        w.world.sync_below(motor->object());
    }
    w.contacts.step(w.world, w.motors);
    w.world.tidy();
}

std::optional<RayHit> Physics::raycast(glm::vec3 origin, glm::vec3 direction,
                                       float max_distance) const {
    const float length = glm::length(direction);
    const float reach = std::min(max_distance, kLongestRay);
    // Written as !(x > 0) so that NaN is refused along with zero. The default infinite distance
    // has become 1000 by now.
    if (!world_->loaded || !(length > 0) || !(reach > 0) || !std::isfinite(length))
        return std::nullopt;
    world_->world.sync();
    // Normalised, so reach counts in world units: (0, 0, -2) is cast as (0, 0, -1).
    return world_->world.ray(origin, direction / length, reach, nullptr, false);
}

std::optional<glm::vec3> Physics::rest_spot(const CharacterMotor& motor, glm::vec3 feet) const {
    if (!world_->loaded) return feet;
    world_->world.sync();
    // A local one, leaving the movement that step uses untouched.
    CharacterMovement movement;
    return movement.rest(world_->world, motor, feet);
}

bool Physics::clear_line(glm::vec3 from, glm::vec3 to, const SceneObject* ignore) const {
    const float length = glm::distance(from, to);
    // Coinciding points, or no loaded scene, count as clear.
    if (!world_->loaded || !(length > 0) || !std::isfinite(length)) return true;
    world_->world.sync();
    return !world_->world.ray(from, (to - from) / length, length, ignore, true);
}

} // namespace engine
