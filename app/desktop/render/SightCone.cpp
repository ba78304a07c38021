/*
 * Finds live components whose class carries the eyes trait, casts a ray to learn how far each one
 * sees, and turns a result into floor geometry. of gathers the sights; add appends twelve
 * vertices, two quads, for one of them. The sights are plain copies, true only for the moment they
 * were gathered.
 */
#include "app/desktop/render/SightCone.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "game/teacher/WalkerSteps.h"
#include "game/teacher/l2_charWalk.h"
#include "game/teacher/pathFollower.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace desktop {
namespace {

constexpr float kLift = 0.03f; // over the floor, clear of the rugs

// Reads a field by name through reflection, as an integer or a double. A missing field or another
// type gives 0, which of takes as no sight.
float number(const engine::Component& c, const char* name) {
    const engine::FieldInfo* f = c.class_info().field(name);
    if (!f) return 0;
    const engine::Value v = f->get(&c);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<float>(*i);
    if (const auto* d = std::get_if<double>(&v)) return static_cast<float>(*d);
    return 0;
}

// Corners go round the edge; the two triangles share the diagonal from a to c.
void quad(std::vector<Vertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
          glm::vec3 colour) {
    const glm::vec3 up(0, 1, 0);
    for (glm::vec3 p : {a, b, c, a, c, d})
        out.push_back({p, up, colour});
}

} // namespace

bool SightCone::in_play(const engine::Camera& camera) {
    for (const engine::SceneObject* p = &camera.object(); p; p = p->parent())
        if (p->tag() == "Player") return true;
    return false;
}

bool SightCone::chasing() {
    return game::l2_charWalk::is_player_detected || game::pathFollower::is_player_detected;
}

std::vector<Sight> SightCone::of(const engine::Scene& scene, const engine::Physics& physics) {
    std::vector<Sight> out;
    for (const engine::ClassInfo* info : engine::classes().all()) {
        if (!info->has_trait(game::kEyesTrait)) continue;
        for (const engine::Component* c : scene.components_of(*info)) {
            if (!c->is_live()) continue;
            const engine::SceneObject& eye = c->object();
            Sight s;
            s.eye = eye.position();
            s.distance = number(*c, "distance");
            glm::vec3 flat = eye.forward();
            flat.y = 0;
            // A gaze straight up or down has no direction on the floor, and normalizing it would
            // divide by zero.
            if (glm::length(flat) < 1e-3f || s.distance <= 0) continue;
            s.forward = glm::normalize(flat);
            // The parent's origin stands for the feet. Without a parent, an eye at 1.6 gives 1.6 -
            // 1.55 + 0.03 = 0.08.
            s.floor = (eye.parent() ? eye.parent()->position().y : s.eye.y - 1.55f) + kLift;
            // Cast along the full forward, tilt included, not the flattened one.
            const auto hit = physics.raycast(s.eye, eye.forward(), s.distance);
            s.reach = hit ? hit->distance : s.distance;
            out.push_back(s);
        }
    }
    return out;
}

void SightCone::add(std::vector<Vertex>& out, const Sight& s, glm::vec3 colour) {
    const glm::vec3 start(s.eye.x, s.floor, s.eye.z);
    const glm::vec3 side = glm::cross(s.forward, glm::vec3(0, 1, 0));
    const float spread = std::tan(glm::radians(kHalfAngle));
    // Starts a stride ahead of her, so it never lies over her own feet.
    const float from = 0.3f, to = std::max(s.reach, from);
    // With something solid closer than 0.3, both ends coincide and the quads have no area, so
    // nothing shows.
    const glm::vec3 near = start + s.forward * from, far = start + s.forward * to;
    // Half-widths: tan 7° is about 0.123, so the wedge is 0.157 at its start and 0.734 at a reach
    // of 5.
    const float w0 = 0.12f + from * spread, w1 = 0.12f + to * spread;
    quad(out, near - side * w0, near + side * w0, far + side * w1, far - side * w1, colour);
    // The ray itself, a brighter strip down the middle, a hair higher.
    const glm::vec3 lift(0, 0.003f, 0);
    // The lift keeps the strip from fighting the wedge for the same depth.
    quad(out, near - side * 0.03f + lift, near + side * 0.03f + lift, far + side * 0.03f + lift,
         far - side * 0.03f + lift, glm::mix(colour, glm::vec3(1), 0.5f));
}

} // namespace desktop
