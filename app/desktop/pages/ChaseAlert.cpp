/*
 * Collects, in one pass over the scene's live behaviours, the points where chase signs hang and
 * whether the catching behaviour runs. Nothing is kept between calls.
 */
#include "app/desktop/pages/ChaseAlert.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

#include <variant>

namespace desktop {
namespace {

constexpr float kOverHead = 0.35f;   // metres between her head and the sign
constexpr float kNoShapeHead = 1.8f; // where a walker without a shape keeps its head

bool flag_up(const engine::Component& c, const char* name) {
    const engine::FieldInfo* f = c.class_info().field(name);
    if (!f || f->kind != engine::FieldKind::Bool) return false;
    // A static field belongs to no object, so it is read through null.
    const engine::Value v = f->get(f->is_static ? nullptr : &c);
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}

glm::vec3 head_of(const engine::SceneObject& o) {
    // A shape centred at 0.9 and 1.8 high puts the point at 0.9 + 0.9 + 0.35 = 2.15 m, the same as
    // the fallback below.
    if (const auto* s = o.get<engine::Shape>())
        return o.position() + glm::vec3(0, s->center.y + 0.5f * s->size.y + kOverHead, 0);
    return o.position() + glm::vec3(0, kNoShapeHead + kOverHead, 0);
}

} // namespace

ChaseAlert ChaseAlert::of(const engine::Scene& scene) {
    ChaseAlert a;
    for (const engine::Behaviour* b : scene.behaviours()) {
        if (!b->is_live()) continue;
        if (b->class_info().name == "char_caught")
            a.caught = true;
        else if (flag_up(*b, "is_player_detected"))
            a.heads.push_back(head_of(b->object()));
    }
    return a;
}

} // namespace desktop
