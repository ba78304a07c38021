#include "app/desktop/render/HeldProps.h"

#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/FigurePlace.h"
#include "app/desktop/render/FigurePose.h"
#include "app/desktop/render/SceneShapes.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Shape.h"

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace desktop {
namespace {

const engine::Shape* figure_on(const engine::SceneObject& o) {
    for (const auto& c : o.components())
        if (const auto* s = dynamic_cast<const engine::Shape*>(c.get());
            s && SceneShapes::is_figure(*s))
            return s;
    return nullptr;
}

} // namespace

const engine::Shape* HeldProps::carrier(const engine::SceneObject& object) {
    for (const engine::SceneObject* p = object.parent(); p; p = p->parent())
        if (const engine::Shape* s = figure_on(*p)) return s;
    return nullptr;
}

glm::vec3 HeldProps::hand(const engine::Shape& figure, double seconds) {
    const auto* animator = figure.object().get<engine::Animator>();
    const FigureFlags flags = animator ? FigureFlags::of(*animator) : FigureFlags{};
    for (const FigurePart& part :
         FigurePose::parts(flags, figure.center, figure.size, glm::vec3(figure.colour), seconds))
        if (std::strcmp(part.name, "right_hand") == 0)
            return FigurePlace::world(figure) * part.transform[3];
    return figure.object().position();
}

std::optional<glm::mat4> HeldProps::world(const engine::SceneObject& object, double seconds) {
    const engine::Shape* figure = carrier(object);
    if (!figure) return std::nullopt;
    // The child of the figure that holds the rest: it is what the hand grips.
    const engine::SceneObject* held = &object;
    while (held->parent() != &figure->object())
        held = held->parent();
    const glm::mat4 held_world = world_matrix(*held);
    glm::mat4 gripped = held_world;
    gripped[3] = glm::vec4(hand(*figure, seconds), 1);
    return gripped * glm::inverse(held_world) * world_matrix(object);
}

} // namespace desktop
