/*
 * Turns a scene's kid object into a drawable figure: `of` takes the placement from `held_world`,
 * then scans the object's own shape and its direct children's for height and colour.
 */
#include "app/desktop/render/KidFigure.h"

#include "app/desktop/render/CameraView.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Shape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace desktop {

glm::mat4 KidFigure::held_world(const engine::SceneObject& kid) {
    const engine::SceneObject* madam = nullptr;
    if (const engine::SceneObject* scene = kid.parent())
        for (const engine::SceneObject* c : scene->children())
            if (c->name() == "madam_holding" && c->active()) madam = c;
    glm::vec3 out = madam ? kid.position() - madam->position() : glm::vec3(0);
    out.y = 0;
    // With no active holder, or one straight above or below, there is no direction to normalise,
    // so the object's own matrix stands.
    if (glm::length(out) < 1e-3f) return world_matrix(kid);
    out = glm::normalize(out);
    const glm::mat4 t = glm::translate(glm::mat4(1), kid.position());
    // Yaw that turns +z onto `out`: (1, 0, 0) gives atan2(1, 0), a quarter turn to +x.
    const glm::mat4 r = glm::rotate(glm::mat4(1), std::atan2(out.x, out.z), glm::vec3(0, 1, 0));
    return glm::scale(t * r, kid.scale());
}

KidFigure KidFigure::of(const engine::SceneObject& kid) {
    KidFigure k;
    k.world = held_world(kid);
    float top = 0;
    if (const auto* s = kid.get<engine::Shape>()) {
        top = s->center.y + s->size.y / 2;
        k.colour = glm::vec3(s->colour);
    }
    for (const engine::SceneObject* part : kid.children()) {
        const auto* s = part->get<engine::Shape>();
        if (!s) continue;
        top = std::max(top, part->local_position().y + s->center.y + s->size.y / 2);
        if (part->name() == "body") k.colour = glm::vec3(s->colour);
    }
    // A top of 1.6 puts the centre at 0.8, feet at the origin; outside 0.5 to 2 the defaults
    // remain.
    if (top > 0.5f && top < 2.0f) {
        k.size = {0.4f, top, 0.4f};
        k.center = {0, top / 2, 0};
    }
    return k;
}

} // namespace desktop
