#include "app/autoplay/SightGeometry.h"

#include <cstring>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <random>

namespace {

using V = glm::vec3;

struct SpareCase {
    const char* what;
    std::vector<V> way;
    double delay;
    V her;
    float least, most; // the spare metres expected
    friend void PrintTo(const SpareCase& c, std::ostream* os) { *os << c.what; }
};

struct RunningFromHer : ::testing::TestWithParam<SpareCase> {};

// The runner at 2.5 m/s, she at 0.8 m/s catching within 1 m.
TEST_P(RunningFromHer, KeepsTheLeastSpareOverTheWay) {
    const SpareCase& c = GetParam();
    const float spare = app::spare_along(c.way, 2.5f, c.delay, {c.her, 0.8f, 1.0f});
    EXPECT_GE(spare, c.least);
    EXPECT_LE(spare, c.most);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RunningFromHer,
    ::testing::Values(
        // Straight away from her: the start, 3 m off, is the tightest point.
        SpareCase{"straight_away", {V(3, 0, 0), V(13, 0, 0)}, 0, V(0, 0, 0), 1.95f, 2.05f},
        // Past her: 0.5 m off her at 2 m along (0.8 s in), so she is there first.
        SpareCase{"past_her", {V(-2, 0, 0.5f), V(8, 0, 0.5f)}, 0, V(0, 0, 0), -2, -1.0f},
        // A wide berth, 4 m off her: the tightest just past her, 1.5 m along (2.2 s in).
        SpareCase{"wide_berth", {V(-4, 0, 4), V(4, 0, 4)}, 0, V(0, 0, 0), 1.45f, 1.56f},
        // A shut door costs time: a second late takes 0.8 m more.
        SpareCase{"late_by_a_door", {V(3, 0, 0), V(13, 0, 0)}, 1, V(0, 0, 0), 1.15f, 1.25f}));

// Every step placed and measured: what reached_on must give, bit for bit.
V reached_step_by_step(const std::vector<V>& way, V to, float reach) {
    for (std::size_t i = 1; i < way.size(); ++i) {
        const float leg = glm::distance(way[i - 1], way[i]);
        for (float s = 0; s <= leg; s += 0.05f) {
            const V p = glm::mix(way[i - 1], way[i], leg > 0 ? s / leg : 1.0f);
            if (glm::distance(p, to) < reach) return p;
        }
    }
    return way.back();
}

bool same_bits(V a, V b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Her ways through the house and far beyond it, waypoints on the way, beside it, off it,
// at a corner, and reaches from a hair to metres.
TEST(WhereSheReaches, IsThePointOfTheStepByStepWalk) {
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> coord(-40, 40), unit(0, 1);
    int reached = 0;
    for (int n = 0; n < 2000; ++n) {
        const float scale = n % 10 == 0 ? 10.0f : 1.0f; // some legs of hundreds of metres
        std::vector<V> way;
        const int corners = 2 + n % 5;
        for (int c = 0; c < corners; ++c)
            way.emplace_back(coord(rng) * scale, n % 3 == 0 ? 0.0f : coord(rng) / 10, coord(rng));
        if (n % 7 == 0) way.push_back(way.back()); // a leg of no length
        V to = way[static_cast<std::size_t>(n) % way.size()];
        if (n % 2 == 0) to += V(unit(rng) * 3 - 1.5f, 0, unit(rng) * 3 - 1.5f);
        const float reach = n % 4 == 0 ? unit(rng) * 0.06f : unit(rng) * 4;
        const V got = app::reached_on(way, to, reach);
        const V want = reached_step_by_step(way, to, reach);
        ASSERT_TRUE(same_bits(got, want)) << "way " << n;
        reached += glm::distance(want, to) < reach;
    }
    EXPECT_GT(reached, 1000); // most of them reach the point, not the way's end
}

// What lets a question skip her route: she is never farther from where she stands than
// she has walked, on the floor's plane too.
TEST(WhereSheIsAlongHerRoute, IsNoFartherThanSheWalked) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-30, 30), unit(0, 1);
    for (int n = 0; n < 500; ++n) {
        std::vector<V> route;
        for (int c = 0; c < 2 + n % 6; ++c)
            route.emplace_back(coord(rng), coord(rng) / 5, coord(rng));
        const app::Legs legs = app::legs_of(route);
        for (int k = 0; k < 20; ++k) {
            const float s = unit(rng) * (app::way_length(route) + 5);
            const V at = app::along(route, legs, s).at;
            const V off = at - route.front();
            ASSERT_LE(glm::length(off), s + 1e-3f) << "route " << n;
            ASSERT_LE(glm::length(glm::vec2(off.x, off.z)), s + 1e-3f) << "route " << n;
        }
    }
}

struct SightCase {
    const char* what;
    V feet;
    float margin;
    bool touches;
    friend void PrintTo(const SightCase& c, std::ostream* os) { *os << c.what; }
};

struct HerSight : ::testing::TestWithParam<SightCase> {};

// Her eyes at 1.55 m looking 6 m along +x, on the floor at y 0.
TEST_P(HerSight, TouchesTheCapsuleOnItsLineOnly) {
    const app::SightLine line{V(0, 1.55f, 0), V(6, 1.55f, 0)};
    EXPECT_EQ(app::sight_touches(line, GetParam().feet, GetParam().margin), GetParam().touches);
}

INSTANTIATE_TEST_SUITE_P(Feet, HerSight,
                         ::testing::Values(SightCase{"on_the_line", V(4, 0, 0), 0, true},
                                           SightCase{"capsule_edge", V(4, 0, 0.25f), 0, true},
                                           SightCase{"just_beside", V(4, 0, 0.4f), 0, false},
                                           SightCase{"beside_within_margin", V(4, 0, 0.4f), 0.35f,
                                                     true},
                                           SightCase{"past_its_end", V(6.5f, 0, 0), 0, false},
                                           SightCase{"behind_her", V(-1, 0, 0), 0, false},
                                           SightCase{"floor_above", V(4, 3, 0), 0.35f, false}));

} // namespace
