/*
 * Turns touches and clicks into rays from the camera and plays a reaction when one hits a listed
 * collider. update() casts, while cast_through() looks the hit up in kHitParts, raises the
 * animator flag and schedules the call that lowers it. is_hit ties these together: once set, it
 * keeps new rays from being cast until the delayed call clears it.
 */
#include "game/frontend/TeaserMode.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Ui.h"

namespace game {

namespace {
// Each flag and reset_call must agree with the method that ends the reaction: a head hit sets
// isHeadHit, and 0.5 seconds later HeadFalse lowers that same flag.
constexpr TeaserHitPart kHitParts[] = {
    {"Bip01 Pelvis", "PaitHit", "isBelly", "BellayFalse", 1.0},
    {"Bip01 Head", "HeadHit", "isHeadHit", "HeadFalse", 0.5},
};
} // namespace

std::span<const TeaserHitPart> teaser_hit_parts() {
    return kHitParts;
}

void TeaserMode::bind(engine::ClassBuilder<TeaserMode>& c) {
    c.field("count", &TeaserMode::count);
    c.field("t_counterText", &TeaserMode::t_counterText);
    c.field("t_hitname", &TeaserMode::t_hitname);
    c.field("cam", &TeaserMode::cam);
    c.field("character", &TeaserMode::character);
    c.field("is_hit", &TeaserMode::is_hit);
    c.op("BellayFalse", &TeaserMode::BellayFalse);
    c.op("HeadFalse", &TeaserMode::HeadFalse);
}

void TeaserMode::start() {
    is_hit = false;
    log("Name : " + object().name());
    count = 0;
    log("Tovren");
}

void TeaserMode::update() {
    engine::Input& input = engine().input();
    if (input.touch_count() > 0) {
        const engine::Touch& touch = input.touch(0);
        if (touch.phase == engine::TouchPhase::moved && !is_hit) {
            // Counts frames in which the first touch moves outside a reaction, whether or not the
            // ray hits.
            ++count;
            cast_through(touch.position);
        }
    }
    // A touch that hit this frame has already set is_hit.
    if (input.mouse_button_down(0) && !is_hit) cast_through(input.mouse_position());
}

void TeaserMode::cast_through(glm::vec2 screen_point) {
    const engine::Ray ray = cam->screen_point_to_ray(screen_point, engine().input().screen_size());
    const auto hit = engine().physics().raycast(ray.origin, ray.direction);
    if (!hit) return;
    // Shown for whatever was hit, listed or not; a miss leaves the old name standing.
    t_hitname->text = hit->name();
    for (const TeaserHitPart& part : kHitParts) {
        if (hit->name() != part.collider) continue;
        is_hit = true;
        t_counterText->text = part.counter_text;
        if (auto* animator = character->get<engine::Animator>())
            animator->set_bool(part.flag, true);
        // Without this call is_hit would stay set and update() would cast no further rays.
        invoke(part.reset_call, part.seconds);
        return;
    }
}

void TeaserMode::BellayFalse() {
    end_reaction("isBelly");
}

void TeaserMode::HeadFalse() {
    end_reaction("isHeadHit");
}

void TeaserMode::end_reaction(const char* flag) {
    is_hit = false;
    if (auto* animator = character->get<engine::Animator>()) animator->set_bool(flag, false);
}

} // namespace game
