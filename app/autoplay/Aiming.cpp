/*
 * Finds where to look so that a ray from the eye lands on a target, and climbs parent links to
 * tell which door clip moves an object or whether it belongs to a subtree. The aim search uses
 * that subtree test, so hitting a child's collider counts as hitting the target.
 */
#include "app/autoplay/Aiming.h"

#include "app/walker/ViewSpot.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

namespace app {

glm::vec3 aim_point(const engine::Physics& physics, glm::vec3 eye,
                    const engine::SceneObject& target) {
    // The middle may be just hidden by an edge in front (a cupboard's other door).
    const glm::vec3 centre = collider_centre(target);
    const auto* box = target.get<engine::Collider>();
    if (!box) return centre;
    // A factor of 0.35 keeps samples off the faces: a box 2 wide is tried at -0.7, 0 and 0.7.
    const glm::vec3 half = target.scale() * box->size * 0.35f;
    for (int i = 0; i < 27; ++i) {
        const int k = (i + 13) % 27; // the middle first
        const glm::vec3 offset(static_cast<float>(k % 3 - 1) * half.x,
                               static_cast<float>(k / 3 % 3 - 1) * half.y,
                               static_cast<float>(k / 9 - 1) * half.z);
        const glm::vec3 p = centre + target.rotation() * offset;
        const float d = glm::distance(eye, p);
        if (d < 1e-3f) continue;
        // The extra half unit lets the ray reach a surface lying just behind the sampled point.
        const auto hit = physics.raycast(eye, (p - eye) / d, d + 0.5f);
        if (hit && within(hit->object, &target)) return p;
    }
    return centre;
}

const engine::Animator* door_clip(const engine::SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* a = o->get<engine::Animator>(); a && a->clip == "door") return a;
    return nullptr;
}

bool within(const engine::SceneObject* o, const engine::SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

} // namespace app
