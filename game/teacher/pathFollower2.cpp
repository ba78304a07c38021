/*
 * Moves an object straight towards path[currentPoint] by setting its position, and wraps the index
 * at the end of the path. The speed is one static value, so a bump by the player halts all
 * instances until the delayed char_walk restores it.
 */
#include "game/teacher/pathFollower2.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "game/teacher/WalkerBinding.h"

#include <glm/geometric.hpp>

namespace game {

float pathFollower2::speed = 0;

namespace {
constexpr double kBumpPause = 15.0;
} // namespace

void pathFollower2::bind(engine::ClassBuilder<pathFollower2>& c) {
    WalkerBinding::shared(c);
    WalkerBinding::fields(c, "walk_char", &pathFollower2::walk_char, "sit_char",
                          &pathFollower2::sit_char, "is_last_cut_scene",
                          &pathFollower2::is_last_cut_scene);
    // Registered under the name that the delayed call in on_collision_enter uses.
    c.op("char_walk", &pathFollower2::char_walk);
}

void pathFollower2::start() {
    speed = kWalkSpeed;
}

void pathFollower2::update() {
    if (path.empty()) return;
    engine::SceneObject& self = object();
    const glm::vec3 here = self.position();
    const glm::vec3 d = path[static_cast<std::size_t>(currentPoint)]->position() - here;
    const float length = glm::length(d);
    const float step = speed * static_cast<float>(engine().time().delta());
    // The step is capped at the distance left, so she can't overshoot: at speed 0.5 a 0.1 s frame
    // allows 0.05, but with 0.02 left she moves 0.02. The length check avoids dividing by zero
    // when she stands on the waypoint.
    if (length > 0) self.set_position(here + d * (std::min(step, length) / length));
    // Uses the distance measured before this frame's move.
    if (length < reachDistance) currentPoint += 1;
    if (currentPoint >= static_cast<std::int32_t>(path.size())) {
        // Wrapping here keeps the index valid for the next frame's lookup.
        currentPoint = 0;
        if (is_last_cut_scene) {
            walk_char->set_active(false);
            sit_char->set_active(true);
        }
    }
}

void pathFollower2::on_collision_enter(engine::Collider& other) {
    if (other.object().tag() != "Player") return;
    speed = 0;
    invoke("char_walk", kBumpPause);
    set_flag(object(), "is_death", true);
}

void pathFollower2::char_walk() {
    set_flag(object(), "is_death", false);
    speed = kWalkSpeed;
}

} // namespace game
