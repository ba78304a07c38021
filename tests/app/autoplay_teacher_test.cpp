#include "app/autoplay/SightGeometry.h"

#include <gtest/gtest.h>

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
