/*
 * Finds the object that an ending's shot must show and the point where it appears. The camera's
 * parent names the ending, a table turns that into a prop name, and of all active objects with
 * that name the one whose live shapes lie nearest her is taken. Its middle then comes from her
 * posed hand if she carries it, and otherwise from the merged bounds of its shapes.
 */
#include "app/desktop/render/PayoffProp.h"

#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/FigurePose.h"
#include "app/desktop/render/HeldProps.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

#include <cstring>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace desktop {
namespace {

struct Payoff {
    const char* ending; // the group of the ending's cut scene, its camera's parent
    const char* prop;
};

constexpr Payoff kPayoffs[] = {
    {"cut_scene_on", "trapinHand"},           {"l2_finalCutScene", "bowl_in_hand"},
    {"l3_finalCutScene", "break_screen"},     {"M2_l1_finalCutScene", "Bed"},
    {"M2_l2_finalCutScene", "pizza_in_hand"}, {"M2_l3_finalCutScene", "oil_place"},
    {"M3_l1_finalCutScene", "pilloPlaced"},   {"M3_l2_finalCutScene", "LockedCupboard"},
    {"M3_l3_finalCutScene", "cake_onTable"},  {"M3_l4_finalCutScene", "spiderinHand"},
};

// Grows box over the live shapes of o and its descendants; an inactive object hides its whole
// subtree. Callers start with lo at 1e9 and hi at -1e9, so the first shape sets both corners and a
// tree without shapes leaves the box inverted.
void bounds_below(const engine::SceneObject& o, WorldBounds& box) {
    if (!o.active()) return;
    for (const auto& c : o.components())
        if (const auto* s = dynamic_cast<const engine::Shape*>(c.get()); s && s->is_live()) {
            const WorldBounds b = world_bounds(o, s->center, s->size);
            box.lo = glm::min(box.lo, b.lo);
            box.hi = glm::max(box.hi, b.hi);
        }
    for (const engine::SceneObject* child : o.children())
        bounds_below(*child, box);
}

} // namespace

const engine::SceneObject* PayoffProp::of(const engine::Camera& camera, const engine::Shape& her) {
    const engine::SceneObject* ending = camera.object().parent();
    if (!ending) return nullptr;
    const char* name = nullptr;
    for (const Payoff& p : kPayoffs)
        if (ending->name() == p.ending) name = p.prop;
    if (!name) return nullptr;
    const engine::SceneObject* best = nullptr;
    float nearest = 0;
    for (const engine::SceneObject* o : her.object().scene().objects()) {
        if (o->name() != name || !o->active()) continue;
        WorldBounds box{glm::vec3(1e9f), glm::vec3(-1e9f)};
        bounds_below(*o, box);
        if (box.lo.x > box.hi.x) continue; // nothing of it drawn
        // Both sides are doubled, since lo + hi is twice the box's middle. The result is twice the
        // true distance, which doesn't change which prop is nearest.
        const float d = glm::distance(box.lo + box.hi, 2.0f * her.object().position());
        if (!best || d < nearest) best = o, nearest = d;
    }
    return best;
}

glm::vec3 PayoffProp::middle(const engine::SceneObject& prop, const engine::Shape& her,
                             const glm::mat4& drawn, const std::vector<FigurePart>& pose) {
    // Column 3 of the hand's transform is its origin, which drawn carries to where she is
    // rendered. A pose without that hand falls through to the bounds.
    if (HeldProps::carrier(prop) == &her) {
        const char* hand = HeldProps::in_left_hand(prop) ? "left_hand" : "right_hand";
        for (const FigurePart& part : pose)
            if (std::strcmp(part.name, hand) == 0) return drawn * part.transform[3];
    }
    WorldBounds box{glm::vec3(1e9f), glm::vec3(-1e9f)};
    bounds_below(prop, box);
    return (box.lo + box.hi) * 0.5f;
}

} // namespace desktop
