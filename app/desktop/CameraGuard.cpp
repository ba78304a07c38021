#include "app/desktop/CameraGuard.h"

#include "app/desktop/CameraView.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Shape.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

namespace desktop {
namespace {

constexpr float kTall = 1.8f; // furniture no camera films over: a bookshelf, the fridge

bool in_walls(const engine::SceneObject& o) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (p->name() == "Walls") return true;
    return false;
}

// The floor slabs are the ceilings of the rooms below; the roof's has a name of its own.
bool is_slab(const engine::SceneObject& o) {
    return (o.parent() && o.parent()->name() == "Floors") || o.name() == "Ceiling";
}

bool is_tall_solid(const engine::Shape& s, const WorldBounds& b) {
    const auto* collider = s.object().get<engine::Collider>();
    return collider && !collider->is_trigger && b.hi.y - b.lo.y >= kTall;
}

// Where along from + t (to - from), t in 0..1, the segment enters the box; none: > 1.
float enters(glm::vec3 from, glm::vec3 to, const WallBox& b) {
    float t0 = 0, t1 = 1;
    const glm::vec3 d = to - from;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-9f) {
            if (from[a] < b.lo[a] || from[a] > b.hi[a]) return 2;
            continue;
        }
        float u = (b.lo[a] - from[a]) / d[a], v = (b.hi[a] - from[a]) / d[a];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return 2;
    }
    return t0;
}

} // namespace

std::vector<WallBox> CameraGuard::walls(const std::vector<const engine::Shape*>& still) {
    std::vector<WallBox> out;
    for (const engine::Shape* s : still) {
        if (s->colour.a < 1) continue;
        const WorldBounds b = world_bounds(s->object(), s->center, s->size);
        if (in_walls(s->object()) || is_slab(s->object()) || is_tall_solid(*s, b))
            out.push_back({b.lo, b.hi});
    }
    return out;
}

const engine::SceneObject* CameraGuard::target_of(const engine::Camera& camera) {
    for (const auto& c : camera.object().components()) {
        const engine::FieldInfo* f = c->class_info().field("target");
        if (!f || f->kind != engine::FieldKind::Object || !f->get_objects) continue;
        const auto objects = f->get_objects(c.get());
        if (!objects.empty() && objects.front()) return objects.front();
    }
    return nullptr;
}

glm::vec3 CameraGuard::eye(const engine::Camera& camera, const std::vector<WallBox>& walls) {
    const glm::vec3 at = camera.object().position();
    const engine::SceneObject* target = target_of(camera);
    if (!target) return at;
    const glm::vec3 from = target->position();
    const float length = glm::distance(from, at);
    if (length < 1e-4f) return at;
    // The eye keeps its clearance from every wall, not only along the line: the corners of
    // the near plane reach out sideways too. Where she stands that close to a wall herself,
    // the eye keeps it along the line.
    float keep = length;
    for (const WallBox& w : walls) {
        const WallBox grown{w.lo - kClearance, w.hi + kClearance};
        const bool beside = glm::all(glm::greaterThanEqual(from, grown.lo)) &&
                            glm::all(glm::lessThanEqual(from, grown.hi));
        if (!beside) {
            if (const float t = enters(from, at, grown); t <= 1) keep = std::min(keep, t * length);
        } else if (const float t = enters(from, at, w); t <= 1) {
            keep = std::min(keep, std::max(t * length - kClearance, 0.0f));
        }
    }
    return from + (at - from) * (keep / length);
}

} // namespace desktop
