#include "app/desktop/render/HeldProps.h"

#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/FigurePlace.h"
#include "app/desktop/render/FigurePose.h"
#include "app/desktop/render/SceneShapes.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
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

// A prop of the level an intro's walker brings in, in her hand until her flag puts it down.
struct Brought {
    const char* prop;
    const char* walker; // her path
    const char* down;   // the flag she bends with to put it there
};

constexpr float kFolded = 0.5f; // of its length, hanging from her hand

constexpr Brought kBrought[] = {
    {"dress_anim", "/CutScenes/M2l1_cut_scene/M2l1_intro_teacher", "is_pick"},
};

const engine::Shape* bringer(const engine::SceneObject& object) {
    for (const Brought& b : kBrought) {
        if (object.name() != b.prop) continue;
        const engine::SceneObject* walker = object.scene().at_path(b.walker);
        if (!walker || !walker->active()) continue;
        const auto* animator = walker->get<engine::Animator>();
        if (animator && !animator->get_bool(b.down)) return figure_on(*walker);
    }
    return nullptr;
}

bool is_within(const engine::SceneObject& o, const engine::SceneObject& root) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

} // namespace

const engine::Shape* HeldProps::carrier(const engine::SceneObject& object) {
    for (const engine::SceneObject* p = object.parent(); p; p = p->parent())
        if (const engine::Shape* s = figure_on(*p)) return s;
    return bringer(object);
}

glm::vec3 HeldProps::hand(const engine::Shape& figure, double seconds, bool left) {
    const auto* animator = figure.object().get<engine::Animator>();
    const FigureFlags flags = animator ? FigureFlags::of(*animator) : FigureFlags{};
    const char* which = left ? "left_hand" : "right_hand";
    for (const FigurePart& part :
         FigurePose::parts(flags, figure.center, figure.size, glm::vec3(figure.colour), seconds))
        if (std::strcmp(part.name, which) == 0)
            return FigurePlace::world(figure) * part.transform[3];
    return figure.object().position();
}

// Another prop shown in her hands before this one among her children: this one is in her
// left.
bool HeldProps::in_left_hand(const engine::SceneObject& object) {
    const engine::Shape* figure = carrier(object);
    if (!figure || !is_within(object, figure->object())) return false;
    const engine::SceneObject* held = &object;
    while (held->parent() != &figure->object())
        held = held->parent();
    for (const engine::SceneObject* c : figure->object().children()) {
        if (c == held) return false;
        if (c->active() && c->get<engine::Shape>() && c->get<engine::Shape>()->is_live())
            return true;
    }
    return false;
}

std::optional<glm::mat4> HeldProps::world(const engine::SceneObject& object, double seconds) {
    const engine::Shape* figure = carrier(object);
    if (!figure) return std::nullopt;
    if (!is_within(object, figure->object())) {
        // Folded in two over her hand, its breadth along the way she faces, hanging down
        // beside her leg.
        const glm::mat4 her = FigurePlace::world(*figure);
        glm::mat4 hung(0);
        hung[0] = her[2]; // its breadth ahead
        hung[1] = her[0]; // its thickness to her side
        hung[2] = her[1]; // its length up
        hung[3] = glm::vec4(hand(*figure, seconds), 1);
        const engine::Shape* shape = object.get<engine::Shape>();
        const float half = shape ? 0.5f * shape->size.z : 0;
        return glm::translate(hung, {0, 0, -half * kFolded}) *
               glm::scale(glm::mat4(1), object.scale() * glm::vec3(1, 1, kFolded));
    }
    // The child of the figure that holds the rest: it is what the hand grips.
    const engine::SceneObject* held = &object;
    while (held->parent() != &figure->object())
        held = held->parent();
    const glm::mat4 held_world = world_matrix(*held);
    glm::mat4 gripped = held_world;
    gripped[3] = glm::vec4(hand(*figure, seconds, in_left_hand(object)), 1);
    return gripped * glm::inverse(held_world) * world_matrix(object);
}

} // namespace desktop
