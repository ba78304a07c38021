/*
 * Lays the hint's markers along a navigation path and repeats this on a timer. start() lays the
 * first trail at once; update() sums frame time and calls lay(), which picks the goal, asks for
 * the path and moves the same marker objects. None are created here, so the size of `markers`
 * limits how far the trail reaches.
 */
#include "game/frontend/HintTrail.h"

#include "engine/Engine.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
constexpr float kOverFloor = 0.03f; // markers lie just over the walkable surface
} // namespace

void HintTrail::bind(engine::ClassBuilder<HintTrail>& c) {
    c.field("player", &HintTrail::player);
    c.field("item", &HintTrail::item);
    c.field("target", &HintTrail::target);
    c.field("item_marker", &HintTrail::item_marker);
    c.field("target_marker", &HintTrail::target_marker);
    c.field("markers", &HintTrail::markers);
    c.field("spacing", &HintTrail::spacing);
    c.field("every", &HintTrail::every);
    c.field("height", &HintTrail::height);
}

void HintTrail::start() {
    lay();
}

void HintTrail::update() {
    since_ += engine().time().delta();
    if (since_ >= every) lay();
}

void HintTrail::lay() {
    since_ = 0;
    // Read anew at each laying and not stored, so an item that is shown again becomes the goal
    // again.
    const bool taken = !item->active();
    engine::SceneObject* goal = taken ? target : item;
    item_marker->set_active(!taken);
    if (!taken) item_marker->set_position(item->position() + glm::vec3(0, height, 0));
    target_marker->set_position(target->position() + glm::vec3(0, height, 0));

    const std::vector<glm::vec3> corners =
        engine().navigation().path(player->position(), goal->position());
    // Markers every `spacing` metres along the corners, from the player on.
    std::size_t used = 0;
    float carry = spacing; // distance still to go to the next marker
    for (std::size_t i = 1; i < corners.size() && used < markers.size(); ++i) {
        const glm::vec3 a = corners[i - 1], b = corners[i];
        const float length = glm::distance(a, b);
        // Distance from corner a. With spacing 0.8 and two legs of 1 m, the first leg gets a
        // marker at 0.8 and carries 0.6 over; the second gets one at 0.6, which is 1.6 m along the
        // path.
        float at = carry;
        while (at <= length && used < markers.size()) {
            markers[used]->set_position(a + (b - a) * (at / length) + glm::vec3(0, kOverFloor, 0));
            markers[used++]->set_active(true);
            at += spacing;
        }
        carry = at - length;
    }
    // Hides what an earlier, longer trail left on; with fewer than two corners that is every
    // marker.
    for (std::size_t i = used; i < markers.size(); ++i)
        markers[i]->set_active(false);
}

} // namespace game
