// The gap between a capsule's level or upright move and a box, against points sampled over
// the whole swept segment: the sweeps skip Bullet's cast for boxes this puts out of reach.
#include "engine/physics/SweepGap.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <random>

namespace {

using engine::RoundedBox;
using engine::UprightCapsule;

glm::quat yawed(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

RoundedBox box_at(glm::vec3 centre, glm::quat rotation, glm::vec3 core, float margin = 0.004f) {
    return {centre, glm::conjugate(rotation), core, margin};
}

// The least gap over points of the swept segment spaced `steps` along each way: never below
// the true one, and above it by no more than the spacing.
float sampled(const UprightCapsule& c, glm::vec3 motion, const RoundedBox& b, int steps) {
    float least = INFINITY;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            const glm::vec3 p = c.low + glm::vec3(0, c.length * i / steps, 0) +
                                motion * (static_cast<float>(j) / steps);
            const glm::vec3 q = b.inverse * (p - b.centre);
            least = std::min(least, glm::length(glm::max(glm::abs(q) - b.core, glm::vec3(0))));
        }
    return least - c.radius - b.margin;
}

struct GapCase {
    const char* what;
    UprightCapsule capsule;
    glm::vec3 motion;
    RoundedBox box;
    float gap;
    friend void PrintTo(const GapCase& c, std::ostream* os) { *os << c.what; }
};

struct SweepGap : ::testing::TestWithParam<GapCase> {};

TEST_P(SweepGap, IsTheLeastGapOverTheWay) {
    const GapCase& c = GetParam();
    const auto gap = engine::swept_gap(c.capsule, c.motion, c.box);
    ASSERT_TRUE(gap.has_value());
    EXPECT_NEAR(*gap, c.gap, 1e-5f);
}

const glm::vec3 kFloor{5, 0.1f, 5}; // a floor's core, its top at y = 0.1 about its centre

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepGap,
    ::testing::Values(
        // Walking a skin over the floor: the gap stays the skin.
        GapCase{"level_over_floor",
                {{1, 0.41f, 2}, 1.2f, 0.3f},
                {0.2f, 0, -0.1f},
                box_at({0, 0, 0}, yawed(0), kFloor, 0.004f),
                0.006f},
        // Standing still a skin over it: the gap the contact tests take.
        GapCase{"at_rest_over_floor",
                {{1, 0.41f, 2}, 1.2f, 0.3f},
                {0, 0, 0},
                box_at({0, 0, 0}, yawed(25), kFloor, 0.004f),
                0.006f},
        // Settling down onto it: the way reaches into it.
        GapCase{"down_onto_floor",
                {{1, 0.41f, 2}, 1.2f, 0.3f},
                {0, -0.2f, 0},
                box_at({0, 0, 0}, yawed(0), kFloor),
                -0.194f},
        // Past a wall's end, across the floor: nearest at the wall's corner.
        GapCase{"level_past_a_corner",
                {{-1, 0.4f, 1}, 1.2f, 0.3f},
                {2, 0, 0},
                box_at({0, 1, 0}, yawed(0), {0.1f, 1, 0.5f}),
                0.5f - 0.3f - 0.004f},
        // Towards a wall turned 90 degrees: its long side now lies across z.
        GapCase{"level_at_a_turned_wall",
                {{-2, 0.4f, 0}, 1.2f, 0.3f},
                {1, 0, 0},
                box_at({0, 1, 0}, yawed(90), {2, 1, 0.1f}),
                0.9f - 0.3f - 0.004f},
        // Up under a shelf: the top of the segment comes to within 35 cm of its underside.
        GapCase{"up_under_a_shelf",
                {{0, 0.4f, 0}, 1.2f, 0.3f},
                {0, 0.1f, 0},
                box_at({0.2f, 2.15f, 0}, yawed(30), {0.5f, 0.1f, 0.5f}),
                0.35f - 0.3f - 0.004f},
        // Down beside a step: the gap across the floor is all there is.
        GapCase{"down_beside_a_step",
                {{0, 0.4f, 0}, 1.2f, 0.3f},
                {0, -0.5f, 0},
                box_at({0.8f, 0.1f, 0}, yawed(0), {0.3f, 0.1f, 0.3f}),
                0.5f - 0.3f - 0.004f}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

// Boxes turned every way about the upright, capsules above, beside and under them, moved
// level or upright: never more than the sampled gap, and short of it by no more than the
// sampling's spacing.
TEST(SweepGaps, AgreeWithSampledPointsOfTheWay) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    constexpr int kSteps = 60;
    for (int i = 0; i < 400; ++i) {
        const RoundedBox box =
            box_at({unit(random), unit(random), unit(random)}, yawed(180 * unit(random)),
                   glm::abs(glm::vec3(unit(random), unit(random), unit(random))) + glm::vec3(0.01f),
                   0.004f);
        const UprightCapsule capsule{
            {2 * unit(random), 2 * unit(random), 2 * unit(random)}, 1 + unit(random), 0.3f};
        const glm::vec3 motion =
            i % 2 ? glm::vec3(unit(random), 0, unit(random)) : glm::vec3(0, unit(random), 0);
        const auto gap = engine::swept_gap(capsule, motion, box);
        ASSERT_TRUE(gap.has_value()) << i;
        const float spacing = (capsule.length + glm::length(motion)) / kSteps;
        const float expected = sampled(capsule, motion, box, kSteps);
        EXPECT_LE(*gap, expected + 1e-5f) << i;
        EXPECT_GE(*gap, expected - spacing) << i;
    }
}

TEST(SweepGaps, LeaveTiltedBoxesAndSlantedMovesToBullet) {
    const UprightCapsule capsule{{0, 1, 0}, 1.2f, 0.3f};
    const RoundedBox tilted =
        box_at({0, 0, 0}, glm::angleAxis(glm::radians(5.0f), glm::vec3(1, 0, 0)), kFloor);
    EXPECT_FALSE(engine::swept_gap(capsule, {0, -0.2f, 0}, tilted).has_value());
    const RoundedBox upside_down =
        box_at({0, 0, 0}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)), kFloor);
    EXPECT_FALSE(engine::swept_gap(capsule, {0, -0.2f, 0}, upside_down).has_value());
    const RoundedBox level = box_at({0, 0, 0}, yawed(0), kFloor);
    EXPECT_FALSE(engine::swept_gap(capsule, {0.1f, -0.2f, 0}, level).has_value());
}

} // namespace

namespace {

struct ContactCase {
    const char* what;
    UprightCapsule capsule;
    glm::vec3 motion;
    RoundedBox box;
    float fraction;
    glm::vec3 normal;
    friend void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.what; }
};

struct UprightContact : ::testing::TestWithParam<ContactCase> {};

TEST_P(UprightContact, IsWhereTheyFirstTouch) {
    const ContactCase& c = GetParam();
    const auto met = engine::upright_contact(c.capsule, c.motion, c.box, 0.005f);
    ASSERT_TRUE(met.has_value());
    EXPECT_NEAR(met->fraction, c.fraction, 1e-5f);
    EXPECT_NEAR(glm::distance(met->normal, c.normal), 0, 1e-5f);
}

const float kReachDown = 0.3f + 0.004f; // radius and margin

INSTANTIATE_TEST_SUITE_P(
    Cases, UprightContact,
    ::testing::Values(
        // Settling a skin down onto the floor's face.
        ContactCase{"onto_a_face",
                    {{1, 0.41f, 2}, 1.2f, 0.3f},
                    {0, -0.5f, 0},
                    box_at({0, 0, 0}, yawed(40), kFloor),
                    (0.31f - kReachDown) / 0.5f,
                    {0, 1, 0}},
        // Its foot past the edge of a turned step by 0.2 across: on the rounded edge.
        ContactCase{"onto_an_edge",
                    {{0.5f, 1, 0}, 1.2f, 0.3f},
                    {0, -1, 0},
                    box_at({0, 0, 0}, yawed(90), {0.1f, 0.2f, 0.3f}),
                    (0.8f - std::sqrt(kReachDown * kReachDown - 0.04f)) / 1.0f,
                    glm::normalize(glm::vec3(0.2f, std::sqrt(kReachDown* kReachDown - 0.04f), 0))},
        // Rising into a ceiling.
        ContactCase{"up_into_a_ceiling",
                    {{0, 0.4f, 0}, 1.2f, 0.3f},
                    {0, 0.5f, 0},
                    box_at({0, 2.2f, 0}, yawed(0), {2, 0.1f, 2}),
                    (2.1f - 1.6f - kReachDown) / 0.5f,
                    {0, -1, 0}}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

// Seeded upright moves onto turned boxes: at the fraction found the way has just closed (the
// gap over it is nil) and a little short of it has not; the point lies on the box's rounded
// surface, the normal is out of it, and the capsule's segment is its radius away.
TEST(UprightContacts, CloseTheGapExactlyWhereTheyTouch) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(-1, 1);
    int met_count = 0;
    for (int i = 0; i < 400; ++i) {
        const glm::quat rotation = yawed(180 * unit(random));
        const RoundedBox box =
            box_at({unit(random), unit(random), unit(random)}, rotation,
                   glm::abs(glm::vec3(unit(random), 0.3f * unit(random), unit(random))) +
                       glm::vec3(0.01f));
        const UprightCapsule capsule{
            {0.8f * unit(random), 1 + unit(random), 0.8f * unit(random)}, 1, 0.3f};
        const bool down = i % 2 == 0;
        const UprightCapsule placed{down ? capsule.low + glm::vec3(0, 1.5f, 0)
                                         : capsule.low - glm::vec3(0, 2.5f, 0),
                                    capsule.length, capsule.radius};
        const glm::vec3 motion(0, down ? -3 : 3, 0);
        const auto met = engine::upright_contact(placed, motion, box, 0.005f);
        if (!met) continue;
        ++met_count;
        EXPECT_NEAR(*engine::swept_gap(placed, motion * met->fraction, box), 0, 2e-5f) << i;
        EXPECT_GT(*engine::swept_gap(placed, motion * (met->fraction - 1e-3f), box), 0) << i;
        const glm::vec3 on_core = box.inverse * (met->point - box.centre);
        EXPECT_NEAR(glm::length(glm::max(glm::abs(on_core) - box.core, glm::vec3(0))), box.margin,
                    2e-5f)
            << i;
        EXPECT_NEAR(glm::length(met->normal), 1, 1e-5f) << i;
        const glm::vec3 low = placed.low + motion * met->fraction;
        const float along = std::clamp(met->point.y - low.y, 0.0f, placed.length);
        EXPECT_NEAR(glm::distance(met->point, low + glm::vec3(0, along, 0)), placed.radius, 2e-5f)
            << i;
        EXPECT_GT(glm::dot(met->normal, (low + glm::vec3(0, along, 0)) - met->point), 0) << i;
    }
    EXPECT_GT(met_count, 100);
}

TEST(UprightContacts, NoneWhenNearAtTheStartOrNeverWithinTheMove) {
    const RoundedBox floor = box_at({0, 0, 0}, yawed(0), kFloor);
    // Starting 2 mm over it: Bullet's cast decides.
    EXPECT_FALSE(engine::upright_contact({{0, 0.406f, 0}, 1, 0.3f}, {0, -0.5f, 0}, floor, 0.005f));
    // The move ends 5 cm short of it.
    EXPECT_FALSE(engine::upright_contact({{0, 0.954f, 0}, 1, 0.3f}, {0, -0.5f, 0}, floor, 0.005f));
    // Beside it across the floor, it passes by.
    EXPECT_FALSE(engine::upright_contact({{5.5f, 1, 0}, 1, 0.3f}, {0, -3, 0}, floor, 0.005f));
    // Moving away.
    EXPECT_FALSE(engine::upright_contact({{0, 0.5f, 0}, 1, 0.3f}, {0, 1, 0}, floor, 0.005f));
    // Level moves and tilted boxes are Bullet's.
    EXPECT_FALSE(engine::upright_contact({{0, 0.5f, 0}, 1, 0.3f}, {0.1f, 0, 0}, floor, 0.005f));
    const RoundedBox tilted =
        box_at({0, 0, 0}, glm::angleAxis(glm::radians(5.0f), glm::vec3(1, 0, 0)), kFloor);
    EXPECT_FALSE(engine::upright_contact({{0, 1, 0}, 1, 0.3f}, {0, -1, 0}, tilted, 0.005f));
}

} // namespace
