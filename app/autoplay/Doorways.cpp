/*
 * Reads a scene's doors into plain geometry and flags, then answers what a walker needs to know
 * about them. The door table comes from the reflected fields of DoorControl, matched by name with
 * their flags, hinges and trigger zones. The geometry tests work on the ground plane and check
 * height separately. The decision on what to do at a door depends on nothing but the state passed
 * in, so the caller has to keep that state, the time held included, up to date.
 */
#include "app/autoplay/Doorways.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace app {
namespace {

// The zone may be lost with the button live (another trigger left); more than this held
// with a dead button means it will not come back by waiting.
constexpr double kLongestHold = 2.0;
// A way within this much of the leaf's foot, up or down, goes through the doorway.
constexpr float kDoorwayHeight = 0.8f;

// Goes through all components, because an object may carry a solid collider beside its trigger.
const engine::Collider* trigger_of(const engine::SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<const engine::Collider*>(c.get()); col && col->is_trigger)
            return col;
    return nullptr;
}

// Turns all eight corners into world axes and keeps the extremes, so a rotated box gets bounds
// wider than itself.
void world_box(const engine::SceneObject& o, const engine::Collider& c, glm::vec3& lo,
               glm::vec3& hi) {
    const glm::vec3 half = o.scale() * c.size * 0.5f;
    const glm::vec3 centre = o.position() + o.rotation() * (o.scale() * c.center);
    lo = hi = centre;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 gives +x, -y, +z.
        const glm::vec3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                               i & 4 ? half.z : -half.z);
        const glm::vec3 p = centre + o.rotation() * corner;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

// Zero when the two directions are parallel seen from above; height plays no part.
float cross2(glm::vec3 a, glm::vec3 b) {
    return a.x * b.z - a.z * b.x;
}

} // namespace

bool flag(const engine::FieldInfo& f, const engine::Component& control) {
    const engine::Value v = f.get(&control);
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}

std::vector<Doorway> find_doorways(const engine::Scene& scene) {
    std::vector<Doorway> out;
    const engine::ClassInfo* info = engine::classes().find("DoorControl");
    if (!info) return out;
    const auto controls = scene.components_of(*info);
    if (controls.empty()) return out;
    const engine::Component& control = *controls.front();
    for (const engine::FieldInfo& f : info->fields) {
        if (f.kind != engine::FieldKind::Component || f.target_class != "Animator") continue;
        // A field "door3" needs both is_door3_open and is_door3_enter to count as a doorway.
        const engine::FieldInfo* open = info->field("is_" + f.name + "_open");
        const engine::FieldInfo* enter = info->field("is_" + f.name + "_enter");
        if (!open || !enter) continue; // the cupboard's doors: reached by aiming, not a zone
        const auto hinges = f.get_objects(&control);
        if (hinges.empty()) continue;
        const engine::SceneObject& hinge = *hinges.front();
        const engine::SceneObject* leaf = nullptr;
        // When several children have colliders, the last one is taken.
        for (const engine::SceneObject* child : hinge.children())
            if (child->get<engine::Collider>()) leaf = child;
        const engine::SceneObject* zone = nullptr;
        for (const engine::SceneObject* o : scene.objects())
            if (o->name() == f.name && trigger_of(*o)) zone = o;
        if (!leaf || !zone) continue;

        Doorway d;
        d.name = f.name;
        d.open = open;
        d.enter = enter;
        world_box(*zone, *trigger_of(*zone), d.zone_min, d.zone_max);
        glm::vec3 lo, hi;
        world_box(*leaf, *leaf->get<engine::Collider>(), lo, hi);
        // The leaf is thin: its long side across is the doorway.
        const bool along_x = hi.x - lo.x >= hi.z - lo.z;
        // The foot line runs through the middle of the leaf's thickness at its lowest height.
        const float mid = along_x ? (lo.z + hi.z) / 2 : (lo.x + hi.x) / 2;
        d.leaf_a = along_x ? glm::vec3(lo.x, lo.y, mid) : glm::vec3(mid, lo.y, lo.z);
        d.leaf_b = along_x ? glm::vec3(hi.x, lo.y, mid) : glm::vec3(mid, lo.y, hi.z);
        // An amount of 90 at speed 180 gives 0.5 s; without a positive speed the default stays.
        if (const auto* anim = hinge.get<engine::Animator>(); anim && anim->speed > 0)
            d.swing_seconds = std::abs(anim->amount) / anim->speed;
        out.push_back(d);
    }
    return out;
}

bool way_crosses(const std::vector<glm::vec3>& way, glm::vec3 leaf_a, glm::vec3 leaf_b) {
    const glm::vec3 s = leaf_b - leaf_a;
    for (std::size_t i = 1; i < way.size(); ++i) {
        const glm::vec3 p = way[i - 1], r = way[i] - way[i - 1];
        const float denom = cross2(r, s);
        if (std::abs(denom) < 1e-6f) continue; // along the wall, not through it
        const glm::vec3 q = leaf_a - p;
        // Solves p + t*r = leaf_a + u*s, where both t and u must lie in 0..1. A step from z = -1
        // to z = 1 at x = 0, across a leaf from x = -1 to x = 1 at z = 0, gives denom -4 and t = u
        // = 0.5: a crossing in the middle.
        const float t = cross2(q, s) / denom, u = cross2(q, r) / denom;
        if (t < 0 || t > 1 || u < 0 || u > 1) continue;
        // The way's height is taken at the crossing itself, so a route passing over or under on
        // another floor does not count.
        if (std::abs(p.y + t * r.y - leaf_a.y) <= kDoorwayHeight) return true;
    }
    return false;
}

// The margin widens the box sideways only; in height the body is taken as reaching one unit up
// from the feet.
bool in_box(glm::vec3 p, glm::vec3 lo, glm::vec3 hi, float margin) {
    return p.x > lo.x - margin && p.x < hi.x + margin && p.z > lo.z - margin &&
           p.z < hi.z + margin && p.y + 1.0f > lo.y && p.y < hi.y;
}

// With the player counted in and the button dead, 1.5 s held still means Hold and 2.0 s means
// StepOut. A live button wins however long the hold has been. Inside the box but not yet counted
// in, the same limit applies; outside it the answer is Walk.
DoorMove door_move(const DoorState& s) {
    if (!s.shut) return DoorMove::Walk;
    if (s.entered) {
        if (s.button_live) return DoorMove::Press;
        return s.held_for < kLongestHold ? DoorMove::Hold : DoorMove::StepOut;
    }
    return s.in_zone && s.held_for >= kLongestHold ? DoorMove::StepOut
           : s.in_zone                             ? DoorMove::Hold
                                                   : DoorMove::Walk;
}

} // namespace app
