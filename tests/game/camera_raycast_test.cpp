/*
 * Puts a camera and one tagged box in a small scene, runs frames and checks which detection flags
 * the camera's ray raises for the box's tag, distance and the profile's `SelectMode`. The flags
 * and the star count are static members of the class, so the tests read them without the scene,
 * while `is_ray` is read from the camera's own component. Stars are checked through what
 * collecting them changes: the profile's balance, the labels and the target itself.
 */
#include "GameFixture.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/interaction/camera_raycast.h"

using namespace testing_support;
using R = game::camera_raycast;

namespace {

// The camera at the origin looking along +z; one target whose near face is `distance` away.
struct AimRay : GameFixture {
    // The box is 1 deep, so its centre goes half a unit beyond the face: a distance of 2.001 puts
    // it at z = 2.501. The animator starts disabled so that a test can tell when a pickup has
    // enabled it.
    void load_target(const std::string& tag, float distance) {
        load({{"objects",
               {object("Labels", {},
                       {object("a", {{{"class", "Text"}}}), object("b", {{{"class", "Text"}}})}),
                object("Eye", {{{"class", "camera_raycast"},
                                {"t_total_stars", "/Labels/a"},
                                {"t_totStarMain", "/Labels/b"}}}),
                {{"name", "Target"},
                 {"tag", tag},
                 {"position", {0, 0, distance + 0.5}},
                 {"components",
                  {{{"class", "Collider"}, {"size", {1, 1, 1}}},
                   {{"class", "Animator"}, {"clip", "collect"}, {"enabled", false}}}}}}}});
        // Callers read the flags as soon as this returns, so the ray must already have run here.
        frames(2);
    }
};

struct Range {
    const char* tag;
    float distance;
    // Points at a static member, so the table can be built before a scene exists.
    bool* flag;
    bool detected;
    int mode = 1;
};

class AimRanges : public AimRay, public ::testing::WithParamInterface<Range> {};

TEST_P(AimRanges, ATargetIsSeenUpToItsRangeIncluded) {
    const Range& r = GetParam();
    // Stored before the load, whose frames already depend on it.
    engine_->profile().set_int("SelectMode", r.mode);
    load_target(r.tag, r.distance);
    EXPECT_EQ(*r.flag, r.detected) << r.tag << " at " << r.distance;
    EXPECT_EQ(get<R>("/Eye").is_ray, r.detected);
}

// Pairs such as 2.0 and 2.001 pin a limit from both sides, while the door, book and television
// rows check one side only.
INSTANTIATE_TEST_SUITE_P(
    Targets, AimRanges,
    ::testing::Values(Range{"newspaper", 2.0f, &R::is_newspaper_detect, true},
                      Range{"newspaper", 2.001f, &R::is_newspaper_detect, false},
                      Range{"mouse_trap", 2.5f, &R::is_mousetrap_detect, true},
                      Range{"mouse_trap", 2.501f, &R::is_mousetrap_detect, false},
                      Range{"r_almari_door", 1.0f, &R::is_righAlmaridoor, true},
                      Range{"m3l4book", 1.99f, &R::is_M3bookDetect, true},
                      Range{"tele", 2.01f, &R::is_tele_detect, false},
                      Range{"hammer", 2.0f, &R::is_M2hammer_detect, true, 2},
                      Range{"hammer", 2.001f, &R::is_M2hammer_detect, false, 2},
                      Range{"pillow", 2.0f, &R::is_M3Pillow_detect, true, 3},
                      Range{"pillow", 2.001f, &R::is_M3Pillow_detect, false, 3}));

// The mode changes under a running scene, and one frame is enough for it to take effect. The flag
// raised in mode 2 is still set after mode 1 and the new tag.
TEST_F(AimRay, TheHammerCountsOnlyInItsModeAndTheTelevisionTakesItsPlace) {
    engine_->profile().set_int("SelectMode", 3);
    load_target("hammer", 1);
    EXPECT_FALSE(R::is_hammer_detect || R::is_M2hammer_detect);

    engine_->profile().set_int("SelectMode", 2);
    frames(1);
    EXPECT_TRUE(R::is_M2hammer_detect);
    EXPECT_FALSE(R::is_hammer_detect);

    engine_->profile().set_int("SelectMode", 1);
    frames(1);
    EXPECT_TRUE(R::is_hammer_detect);
    at("/Target").set_tag("tele");
    frames(1);
    EXPECT_TRUE(R::is_tele_detect);
    EXPECT_FALSE(R::is_hammer_detect);
    EXPECT_TRUE(R::is_M2hammer_detect); // other flags keep their values
}

TEST_F(AimRay, LookingAtAnythingElseClearsEveryFlagButLookingAtNothingChangesNothing) {
    load_target("pickSalt", 1);
    EXPECT_TRUE(R::is_saltShaker_detect);
    // With no hit the last result stands; a hit on an unknown tag is what clears it.
    at("/Target").set_active(false); // nothing in sight
    frames(1);
    EXPECT_TRUE(R::is_saltShaker_detect);
    at("/Target").set_active(true);
    at("/Target").set_tag("wall");
    frames(1);
    EXPECT_FALSE(R::is_saltShaker_detect);
    EXPECT_FALSE(get<R>("/Eye").is_ray);
}

TEST_F(AimRay, AStarSeenFromCloseByIsCollectedOnce) {
    engine_->profile().set_int("TotalStars", 7);
    load_target("stars", 2.0f);
    // Further frames with the star still ahead would show a second pickup as 9 instead of 8.
    frames(5);
    EXPECT_EQ(engine_->profile().get_int("TotalStars"), 8);
    EXPECT_EQ(R::i_stars, 1);
    EXPECT_EQ(get<engine::Text>("/Labels/a").text, "8");
    EXPECT_EQ(get<engine::Text>("/Labels/b").text, "8");
    EXPECT_EQ(at("/Target").tag(), "Untagged");
    EXPECT_TRUE(get<engine::Animator>("/Target").enabled());
    EXPECT_FALSE(get<engine::Collider>("/Target").enabled());
}

TEST_F(AimRay, AStarPickedAtTheTopOfTheBalanceKeepsItThere) {
    // One more would overflow a signed 32-bit count, so both totals must stay at the maximum.
    engine_->profile().set_int("TotalStars", INT32_MAX);
    R::i_stars = INT32_MAX;
    load_target("stars", 1.0f);
    R::i_stars = INT32_MAX; // as a level of very many stars would leave it
    frames(5);
    EXPECT_EQ(engine_->profile().get_int("TotalStars"), INT32_MAX);
    EXPECT_EQ(R::i_stars, INT32_MAX);
}

TEST_F(AimRay, AStarTooFarAwayIsAnUnmatchedHit) {
    load_target("stars", 2.01f);
    EXPECT_EQ(R::i_stars, 0);
    // A pickup would have changed the tag to "Untagged".
    EXPECT_EQ(at("/Target").tag(), "stars");
}

} // namespace
