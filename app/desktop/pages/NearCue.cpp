/*
 * Looks through the teachers' sights for the one that most threatens the player and keeps its
 * strength and eye position. Without an active player the cue stays off.
 */
#include "app/desktop/pages/NearCue.h"

#include "app/desktop/render/SightCone.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace desktop {
namespace {

constexpr float kChest = 1.0f; // the player's point her eyes would meet

const engine::SceneObject* player(const engine::Scene& scene) {
    // Only a root object counts, so a tagged child is passed over.
    for (const engine::SceneObject* o : scene.objects())
        if (o->tag() == "Player" && !o->parent() && o->active()) return o;
    return nullptr;
}

} // namespace

NearCue NearCue::of(const engine::Scene& scene, const engine::Physics& physics) {
    NearCue cue;
    const engine::SceneObject* me = player(scene);
    if (!me) return cue;
    const glm::vec3 chest = me->position() + glm::vec3(0, kChest, 0);
    const bool chasing = SightCone::chasing();
    const float cos_half = std::cos(glm::radians(kHalfAngle));
    for (const Sight& s : SightCone::of(scene, physics)) {
        glm::vec3 to = chest - s.eye;
        const float height = std::abs(to.y);
        to.y = 0;
        const float d = glm::length(to);
        const float range = s.distance + kMargin;
        if (d > range || height > 2.0f) continue; // another floor
        // Directly above or below there is no direction to divide out, so that counts as facing.
        const bool facing = d < 1e-3f || glm::dot(to / d, s.forward) >= cos_half;
        if (!chasing && !facing) continue;
        if (!chasing && !physics.clear_line(s.eye, chest, me)) continue;
        // With a sight distance of 10 the range is 13, so 7 m away gives 6 / 12 = 0.5. The floor
        // keeps the cue on at the very limit.
        const float strength = std::clamp((range - d) / (range - 1.0f), 0.05f, 1.0f);
        if (strength > cue.strength) {
            cue.strength = strength;
            cue.from = s.eye;
        }
    }
    return cue;
}

} // namespace desktop
