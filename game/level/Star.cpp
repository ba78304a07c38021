/*
 * Draws two different indexes into stars at start and activates those objects; with fewer than two
 * entries it only logs and returns.
 */
#include "game/level/Star.h"

#include "engine/Engine.h"

namespace game {

namespace {
constexpr std::int32_t kFirstStarChoices = 5;
} // namespace

void Star::bind(engine::ClassBuilder<Star>& c) {
    c.field("stars", &Star::stars);
    c.field("val1", &Star::val1);
    c.field("val2", &Star::val2);
}

void Star::start() {
    // Two different stars need two to choose from; the first comes from the first five.
    if (stars.size() < 2) {
        log(object().path() + ": Star needs at least two stars, has " +
            std::to_string(stars.size()));
        return;
    }
    val2 = -1;
    val1 = Ran1();
    val2 = Ran2();
    stars[static_cast<std::size_t>(val1)]->set_active(true);
    stars[static_cast<std::size_t>(val2)]->set_active(true);
}

std::int32_t Star::Ran1() {
    // The smaller bound wins: three stars give a limit of 3, eight give 5.
    const auto choices =
        std::min<std::int32_t>(kFirstStarChoices, static_cast<std::int32_t>(stars.size()));
    return engine().random().range(0, choices);
}

// Draws again until the index differs from val1, so Ran1 must have run first; with a single star
// the loop could never end.
std::int32_t Star::Ran2() {
    std::int32_t v;
    do
        v = engine().random().range(0, static_cast<std::int32_t>(stars.size()));
    while (v == val1);
    return v;
}

} // namespace game
