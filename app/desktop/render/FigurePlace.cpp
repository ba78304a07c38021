#include "app/desktop/render/FigurePlace.h"

#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/FigurePose.h"
#include "app/desktop/render/SceneShapes.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace desktop {
namespace {

constexpr float kSameFloor = 0.3f;    // a seat's foot this near her feet stands on her floor
constexpr float kSeatedShare = 0.72f; // a seated teacher's capsule, of her standing height
constexpr float kHipShare = 0.23f;    // her pelvis over her feet, seated, of her height
constexpr float kMostLift = 0.3f;     // a cushion, not a table
constexpr float kOnSeat = 0.05f;      // an underside this near a seat's top lies on it

} // namespace

glm::mat4 FigurePlace::world(const engine::Shape& figure) {
    const engine::SceneObject& self = figure.object();
    const glm::mat4 standing_matrix = world_matrix(self);
    const auto* animator = self.get<engine::Animator>();
    const FigureFlags flags = animator ? FigureFlags::of(*animator) : FigureFlags{};
    if (!flags.sit) return standing_matrix;
    const glm::vec3 at = self.position();
    const glm::vec2 here(at.x, at.z);
    float best = kReach, seat_top = 0;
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
            seat_top = b.hi.y;
        }
    }
    // She sits on what lies on her seat where she sits (a pillow, and the pin under it), never
    // with it through her: her pelvis goes onto its top.
    if (best >= kReach)
        return glm::translate(glm::mat4(1), glm::vec3(move.x, 0, move.y)) * standing_matrix;
    const glm::vec2 spot = here + move;
    const auto* shape = figure.object().get<engine::Shape>();
    const float feet = at.y + (shape ? shape->center.y - shape->size.y / 2 : 0);
    const float standing = shape ? shape->size.y / (flags.seated ? kSeatedShare : 1.0f) : 1.7f;
    const float hip = feet + kHipShare * standing;
    float lift = 0;
    for (const engine::SceneObject* o : self.scene().objects()) {
        if (!o->active() || o == &self || o->name() == "Seat") continue;
        const auto* s = o->get<engine::Shape>();
        if (!s || !s->is_live() || SceneShapes::is_figure(*s) || s->colour.a < 1) continue;
        const WorldBounds b = world_bounds(*o, s->center, s->size);
        if (spot.x < b.lo.x || spot.x > b.hi.x || spot.y < b.lo.z || spot.y > b.hi.z) continue;
        const bool on_the_seat = b.lo.y >= seat_top - kOnSeat && b.lo.y <= seat_top + kOnSeat;
        if (on_the_seat && b.hi.y > hip) lift = std::max(lift, std::min(b.hi.y - hip, kMostLift));
    }
    return glm::translate(glm::mat4(1), glm::vec3(move.x, lift, move.y)) * standing_matrix;
}

} // namespace desktop
