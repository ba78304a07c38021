#include "app/desktop/render/KidFigure.h"

#include "app/desktop/render/CameraView.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Shape.h"

#include <algorithm>

namespace desktop {

KidFigure KidFigure::of(const engine::SceneObject& kid) {
    KidFigure k;
    k.world = world_matrix(kid);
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
    if (top > 0.5f && top < 2.0f) {
        k.size = {0.4f, top, 0.4f};
        k.center = {0, top / 2, 0};
    }
    return k;
}

} // namespace desktop
