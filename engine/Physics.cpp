// Placeholder until the Bullet world lands.
#include "engine/Physics.h"

namespace engine {

struct Physics::World {};

Physics::Physics() = default;
Physics::~Physics() = default;
void Physics::load(Scene&) {}
void Physics::unload() {}
void Physics::step(double) {}
// No ray hits, whatever its length.
std::optional<RayHit> Physics::raycast(glm::vec3, glm::vec3, float) const {
    return std::nullopt;
}
// Agrees with raycast(): as nothing is ever hit, every line counts as clear, with or without an
// object given.
bool Physics::clear_line(glm::vec3, glm::vec3, const SceneObject*) const {
    return true;
}

} // namespace engine
