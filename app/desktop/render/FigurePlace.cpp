#include "app/desktop/render/FigurePlace.h"

#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/FigurePose.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace desktop {
namespace {

constexpr float kSameFloor = 0.3f; // a seat's foot this near her feet stands on her floor

} // namespace

glm::mat4 FigurePlace::world(const engine::Shape& figure) {
    const engine::SceneObject& self = figure.object();
    const glm::mat4 standing = world_matrix(self);
    const auto* animator = self.get<engine::Animator>();
    if (!animator || !FigureFlags::of(*animator).sit) return standing;
    const glm::vec3 at = self.position();
    const glm::vec2 here(at.x, at.z);
    float best = kReach;
    glm::vec2 move(0);
    for (const engine::SceneObject* o : self.scene().objects()) {
        if (o->name() != "Seat" || !o->active()) continue;
        const auto* seat = o->get<engine::Shape>();
        if (!seat || !seat->is_live()) continue;
        const WorldBounds b = world_bounds(*o, seat->center, seat->size);
        if (std::abs(b.lo.y - at.y) > kSameFloor) continue;
        // The nearest spot of the seat at least kInset in from its edges (its middle, for a
        // seat narrower than that).
        const glm::vec2 lo(b.lo.x, b.lo.z), hi(b.hi.x, b.hi.z);
        const glm::vec2 inset = glm::min(glm::vec2(kInset), (hi - lo) / 2.0f);
        const glm::vec2 spot = glm::clamp(here, lo + inset, hi - inset);
        if (const float d = glm::distance(spot, here); d < best) {
            best = d;
            move = spot - here;
        }
    }
    return glm::translate(glm::mat4(1), glm::vec3(move.x, 0, move.y)) * standing;
}

} // namespace desktop
