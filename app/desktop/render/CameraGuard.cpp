#include "app/desktop/render/CameraGuard.h"

#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/FigurePlace.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Shape.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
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

glm::vec3 CameraGuard::eye(const engine::Camera& camera, const std::vector<WallBox>& walls,
                           const std::vector<const engine::Shape*>& figures) {
    glm::vec3 eye = clear_of_walls(camera, walls);
    // A camera that swings round her passes through her: the eye goes over her head instead,
    // on a dome over her capsule, or, where a wall or ceiling leaves no room up there, out to
    // her side.
    for (const engine::Shape* her : figures) {
        const glm::mat4 m = FigurePlace::world(*her);
        const glm::vec3 scale = her->object().scale();
        const float radius = 0.5f * std::max(her->size.x * scale.x, her->size.z * scale.z);
        const glm::vec3 top = m * glm::vec4(her->center + glm::vec3(0, her->size.y / 2, 0), 1);
        const glm::vec3 feet = m * glm::vec4(her->center - glm::vec3(0, her->size.y / 2, 0), 1);
        const float reach = radius + kClearance;
        const glm::vec2 axis(top.x, top.z), flat(eye.x, eye.z);
        const float d = glm::distance(flat, axis);
        if (d >= reach || eye.y < feet.y) continue;
        const float dome = top.y - radius + std::sqrt(reach * reach - d * d);
        if (eye.y >= dome) continue;
        const glm::vec3 over(eye.x, dome, eye.z);
        if (clear(over, walls)) {
            eye = over;
            continue;
        }
        glm::vec2 out = flat - axis;
        if (glm::length(out) < 1e-3f) {
            const glm::vec3 back = -camera.object().forward();
            out = glm::vec2(back.x, back.z);
        }
        if (glm::length(out) < 1e-3f) out = {0, 1};
        const glm::vec2 side = axis + glm::normalize(out) * reach;
        eye = {side.x, eye.y, side.y};
    }
    return eye;
}

bool CameraGuard::clear(glm::vec3 eye, const std::vector<WallBox>& walls) {
    for (const WallBox& w : walls)
        if (glm::length(glm::max(glm::max(w.lo - eye, eye - w.hi), glm::vec3(0))) <
            kClearance - 1e-3f)
            return false;
    return true;
}

glm::vec3 CameraGuard::clear_of_walls(const engine::Camera& camera,
                                      const std::vector<WallBox>& walls) {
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
