/*
 * Asks FigurePose for its parts under different flags and times and checks where they end up. Most
 * tests go through pose(), which fixes the capsule and by default the moment, and then where(),
 * which turns one named part into a point. Positions are compared with loose bounds rather than
 * exact numbers, so a pose may be retouched as long as it still reads as standing, sitting,
 * bending or reacting. Floor level is y = 0 and forward is positive z throughout.
 */
#include "app/desktop/render/FigurePose.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using desktop::FigureFlags;
using desktop::FigurePart;
using desktop::FigurePose;

// A centre at 0.85 with a height of 1.7 puts the capsule's bottom at 0 and its top at 1.7, which
// is where the foot and head bounds below come from.
const glm::vec3 kCenter = {0, 0.85f, 0}, kSize = {0.5f, 1.7f, 0.5f};

// Takes the translation column of the first part with this name. A missing name is recorded with
// ADD_FAILURE, as an ASSERT cannot be used in a function that returns a value; the test then
// carries on with an empty vector.
glm::vec3 where(const std::vector<FigurePart>& parts, const std::string& name) {
    for (const FigurePart& p : parts)
        if (name == p.name) return glm::vec3(p.transform[3]);
    ADD_FAILURE() << "no " << name;
    return {};
}

// The default time is the same for every caller, so two poses that differ only in flags are
// compared at the same moment.
std::vector<FigurePart> pose(FigureFlags f, double t = 0.3) {
    return FigurePose::parts(f, kCenter, kSize, {0.8f, 0.2f, 0.3f}, t);
}

TEST(FigurePose, StandsInItsCapsuleWithAHeadOnTop) {
    const auto parts = pose({});
    const glm::vec3 head = where(parts, "head");
    EXPECT_GT(head.y, 1.4f);
    EXPECT_LT(head.y, 1.7f);
    EXPECT_NEAR(where(parts, "left_foot").y, 0, 0.1);
    for (const FigurePart& p : parts) {
        const glm::vec3 at = p.transform[3];
        // The bound is the full width, not half of it: parts may reach 0.5 from the middle
        // although the capsule's side is at 0.25, which leaves room for the arms.
        EXPECT_LT(std::abs(at.x), kSize.x) << p.name;
        EXPECT_LT(std::abs(at.z), kSize.z) << p.name;
    }
    // Compared without tolerance, so time must not enter a standing foot's position at all.
    EXPECT_EQ(where(pose({}, 0.1), "left_foot"), where(pose({}, 0.7), "left_foot"))
        << "standing still is still";
}

TEST(FigurePose, WalkingAndRunningSwingTheLegs) {
    FigureFlags walk;
    walk.walk = true;
    const float a = where(pose(walk, 0.1), "left_foot").z,
                b = where(pose(walk, 0.45), "left_foot").z;
    EXPECT_GT(std::abs(a - b), 0.1f);
    // The product is negative only when the two feet have opposite signs in z; a foot exactly at
    // the middle would fail too.
    EXPECT_LT(where(pose(walk, 0.1), "left_foot").z * where(pose(walk, 0.1), "right_foot").z, 0)
        << "one foot ahead, the other behind";
    FigureFlags run;
    run.run = true;
    double widest_walk = 0, widest_run = 0;
    // The stride is sampled at 40 moments from 0 to 0.975 s and the farthest reach kept, since at
    // a single moment either gait could be in mid-swing and look short.
    for (int i = 0; i < 40; ++i) {
        widest_walk =
            std::max<double>(widest_walk, std::abs(where(pose(walk, i * 0.025), "left_foot").z));
        widest_run =
            std::max<double>(widest_run, std::abs(where(pose(run, i * 0.025), "left_foot").z));
    }
    EXPECT_GT(widest_run, widest_walk);
}

struct PoseCase {
    const char* name;
    FigureFlags flags;
};

class HeldPoses : public ::testing::TestWithParam<PoseCase> {};

// Parts are paired by index, so every flag must give the same parts in the same order as standing.
// One part moving more than 0.1 is enough to pass.
TEST_P(HeldPoses, DifferFromStanding) {
    const auto standing = pose({}), posed = pose(GetParam().flags);
    float moved = 0;
    for (std::size_t i = 0; i < standing.size(); ++i)
        moved = std::max(moved, glm::length(glm::vec3(posed[i].transform[3]) -
                                            glm::vec3(standing[i].transform[3])));
    EXPECT_GT(moved, 0.1f);
}

// Takes a pointer to member so that a table row can name its flag; the other flags keep their
// defaults.
FigureFlags with(bool FigureFlags::*flag) {
    FigureFlags f;
    f.*flag = true;
    return f;
}

INSTANTIATE_TEST_SUITE_P(Flags, HeldPoses,
                         ::testing::Values(PoseCase{"sit", with(&FigureFlags::sit)},
                                           PoseCase{"pick", with(&FigureFlags::pick)},
                                           PoseCase{"drink", with(&FigureFlags::drink)},
                                           PoseCase{"cry", with(&FigureFlags::cry)},
                                           PoseCase{"vomit", with(&FigureFlags::vomit)},
                                           PoseCase{"trap", with(&FigureFlags::trap)},
                                           PoseCase{"attack", with(&FigureFlags::attack)},
                                           PoseCase{"cough", with(&FigureFlags::cough)},
                                           PoseCase{"hot", with(&FigureFlags::hot)},
                                           PoseCase{"set", with(&FigureFlags::set)}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(FigurePose, SittingLowersAndPickingBends) {
    const float standing = where(pose({}), "head").y;
    EXPECT_LT(where(pose(with(&FigureFlags::sit)), "head").y, standing - 0.3f);
    const glm::vec3 bent = where(pose(with(&FigureFlags::pick)), "head");
    EXPECT_LT(bent.y, standing - 0.1f);
    EXPECT_GT(bent.z, 0.2f) << "bent forward";
}

// A seated teacher of a cut scene's own has a capsule as tall as she sits: seated, she is
// a grown woman filling it, not a small one standing in it.
TEST(FigurePose, ASeatedTeacherFillsHerShortCapsuleSitting) {
    FigureFlags seated;
    seated.seated = seated.sit = true;
    // The capsule reaches from 0 to 1.2 here, so the floor stays at y = 0 while the top comes down
    // to a sitting height.
    const glm::vec3 center = {0, 0.6f, 0}, size = {0.5f, 1.2f, 0.5f};
    const auto parts = FigurePose::parts(seated, center, size, {0.8f, 0.2f, 0.3f}, 0.3);
    const glm::vec3 head = where(parts, "head");
    EXPECT_GT(head.y, 0.95f);
    // The head's position is its middle, so 0.12 is added to reach its top; the limit allows 0.05
    // above the capsule's 1.2.
    EXPECT_LT(head.y + 0.12f, 1.25f) << "the head's top within her capsule";
    EXPECT_NEAR(where(parts, "left_foot").y, 0, 0.06) << "feet on the floor";
    EXPECT_GT(where(parts, "left_foot").z, 0.3f) << "knees forward, as on a chair";
}

// Her walkers keep "is_pick" raised after she takes a dish off its shelf: walking on, she
// carries it upright before her, not bent double across the house.
TEST(FigurePose, WalkingOnAfterPickingSheCarriesUpright) {
    FigureFlags carry;
    // Pick alone drops the head by more than 0.1, as the test above requires. With walk added it
    // must stay within 0.02 of standing, so walk has to overrule the bend.
    carry.pick = carry.walk = true;
    const auto parts = pose(carry);
    const float standing = where(pose({}), "head").y;
    EXPECT_NEAR(where(parts, "head").y, standing, 0.02f);
    const glm::vec3 hand = where(parts, "right_hand");
    EXPECT_GT(hand.z, 0.2f) << "before her";
    EXPECT_GT(hand.y, 0.8f);
    EXPECT_LT(hand.y, 1.2f);
}

TEST(FigurePose, CryingBringsBothHandsToTheFace) {
    const auto parts = pose(with(&FigureFlags::cry));
    const glm::vec3 head = where(parts, "head");
    for (const char* hand : {"left_hand", "right_hand"}) {
        const glm::vec3 h = where(parts, hand);
        EXPECT_LT(std::abs(h.y - head.y), 0.2f) << hand;
        EXPECT_GT(h.z, head.z) << hand << " in front of the face";
        EXPECT_LT(glm::length(h - head), 0.4f) << hand;
    }
}

// Each prank's payoff is acted with her face up to be read, and her hands where the prank is:
// the caught hand before her face, a hand at her mouth over the meal (the dish held off it),
// her hands to her head. At every moment of the reaction's cycle.
struct Payoff {
    const char* name;
    FigureFlags flags;
    const char* hand; // the hand the reaction brings near her face
    float nearest;    // ... this near the head's middle at least once a cycle
};

// Adds sitting to the reaction, so the pose has to combine both flags.
FigureFlags seated_with(bool FigureFlags::*flag) {
    FigureFlags f = with(flag);
    f.sit = true;
    return f;
}

class Payoffs : public ::testing::TestWithParam<Payoff> {};

TEST_P(Payoffs, KeepHerFaceUpAndAHandAtIt) {
    const Payoff& p = GetParam();
    // Starts beyond any real distance, so the first sample replaces it.
    float nearest = 1e9f;
    for (int i = 0; i < 40; ++i) {
        const auto parts = pose(p.flags, i * 0.025);
        for (const FigurePart& part : parts)
            if (std::string(part.name) == "head") {
                // The third column is the head's own z axis, the way her face points; it is
                // normalised because the transform may carry the part's scale. A y of -1 would be
                // straight down, and -0.5 is 30 degrees below level.
                const glm::vec3 front = glm::normalize(glm::vec3(part.transform[2]));
                EXPECT_GT(front.y, -0.5f) << "her face down at " << i * 0.025 << " s";
            }
        // Only the closest moment counts, so the hand may move away during the rest of the cycle,
        // while the face is checked at every sample.
        nearest = std::min(nearest, glm::length(where(parts, p.hand) - where(parts, "head")));
    }
    EXPECT_LT(nearest, p.nearest) << p.hand;
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, Payoffs,
    ::testing::Values(Payoff{"trap", seated_with(&FigureFlags::trap), "right_hand", 0.55f},
                      Payoff{"salt", seated_with(&FigureFlags::cough), "left_hand", 0.25f},
                      Payoff{"chilli", seated_with(&FigureFlags::hot), "left_hand", 0.3f},
                      Payoff{"set", with(&FigureFlags::set), "right_hand", 0.25f}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(FigurePose, OverTheMealTheDishStaysOffHerMouth) {
    for (bool FigureFlags::*reaction : {&FigureFlags::cough, &FigureFlags::hot}) {
        FigureFlags f = seated_with(reaction);
        f.drink = true; // the script's flag for the bite stays up
        const auto parts = pose(f);
        // The right hand must keep off her mouth here, while the salt and chilli rows above bring
        // the left hand within 0.25 and 0.3 of the head.
        EXPECT_GT(glm::length(where(parts, "right_hand") - where(parts, "head")), 0.35f);
    }
}

} // namespace
