#include "app/walker/ViewSpot.h"

#include "engine/core/SceneObject.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <numbers>
#include <vector>

namespace app {
namespace {

constexpr int kBearings = 24;
constexpr float kFirstRing = 0.5f;
constexpr float kRingStep = 0.25f;

bool within(const engine::SceneObject* o, const engine::SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

} // namespace

glm::vec3 collider_centre(const engine::SceneObject& o) {
    const auto* c = o.get<engine::Collider>();
    return c ? o.position() + o.rotation() * (o.scale() * c->center) : o.position();
}

ViewAngles view_angles(glm::vec3 eye, glm::vec3 target) {
    const glm::vec3 d = target - eye;
    return {glm::degrees(std::atan2(d.x, d.z)),
            glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)))};
}

bool sees(const engine::Physics& physics, glm::vec3 eye, glm::vec3 target,
          const engine::SceneObject* target_object, const engine::SceneObject* player) {
    if (physics.clear_line(eye, target, player)) return true;
    if (!target_object) return false;
    // The line ends inside the target's collider: its own surface is what we want to hit.
    glm::vec3 from = eye;
    for (int hops = 0; hops < 4; ++hops) {
        const glm::vec3 d = target - from;
        const float length = glm::length(d);
        if (length < 1e-4f) return true;
        const auto hit = physics.raycast(from, d / length, length);
        if (!hit) return true;
        if (within(hit->object, target_object)) return true;
        if (!player || !within(hit->object, player)) return false;
        from = hit->point + (d / length) * 0.01f; // the player where it stands now
    }
    return false;
}

bool aims_at(const engine::Physics& physics, glm::vec3 eye, glm::vec3 target,
             const engine::SceneObject& target_object) {
    const auto hit = physics.raycast(eye, target - eye);
    return hit && within(hit->object, &target_object);
}

std::optional<glm::vec3> find_view_spot(const engine::Navigation& nav,
                                        const engine::Physics& physics, const ViewQuery& q) {
    // Feet high enough or low enough put the eye out of reach: search only between.
    const float feet_y = q.target.y - q.eye_offset.y;
    const glm::vec3 box = {kRingStep, q.reach + 0.05f, kRingStep};
    struct Spot {
        glm::vec3 feet;
        float distance; // to close_to
    };
    std::vector<Spot> spots;
    const float first = std::min(kFirstRing, q.reach);
    for (float r = first; r <= q.reach + 1e-4f; r += kRingStep) {
        for (int i = 0; i < kBearings; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kBearings;
            const glm::vec3 probe(q.target.x + r * std::sin(a), feet_y,
                                  q.target.z + r * std::cos(a));
            const auto feet = nav.nearest(probe, box);
            if (!feet) continue;
            const glm::vec3 eye = *feet + q.eye_offset;
            if (glm::distance(eye, q.target) > q.reach) continue;
            spots.push_back({*feet, glm::distance(*feet, q.close_to)});
        }
    }
    // The nearest that is allowed and sees; of equally near ones, the first found. Nearest
    // first, the first that passes is the one: the dear tests (a way there, a sight line)
    // are asked of few spots.
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Spot& a, const Spot& b) { return a.distance < b.distance; });
    for (const Spot& s : spots) {
        if (q.allowed && !q.allowed(s.feet)) continue;
        const std::optional<glm::vec3> stood = q.stand ? q.stand(s.feet) : s.feet;
        if (!stood) continue;
        const glm::vec3 feet = *stood;
        const glm::vec3 eye = feet + q.eye_offset;
        if (glm::distance(eye, q.target) > q.reach) continue;
        const bool seen = q.by_aim_ray && q.target_object
                              ? aims_at(physics, eye, q.target, *q.target_object)
                              : sees(physics, eye, q.target, q.target_object, q.player);
        if (seen) return feet;
    }
    return std::nullopt;
}

} // namespace app
