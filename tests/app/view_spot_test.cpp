/*
 * Checks the search for a place to stand from which an object can be seen and reached. The tests
 * load a small scene, fill an app::ViewQuery with the target, the player's position and the reach,
 * and examine the feet position that comes back. Further tests cover the caller's veto over spots
 * and the geometry helpers for collider centres and view angles.
 */
#include "app/walker/ViewSpot.h"

#include "../engine/NavScenes.h"
#include "../engine/Probe.h"

#include <glm/geometric.hpp>
#include <vector>

using namespace testing_support;

namespace {

// A cup on a table in the middle of the floor.
std::string cup_on_table(const std::string& more = "") {
    return floor_box() + ", " + box("table", vec(0, 0.4f, 0), vec(1, 0.8f, 1)) + R"(,
        { "name": "cup", "position": [0, 0.9, 0], "components": [
          { "class": "Collider", "shape": "sphere", "radius": 0.1, "dynamic": true } ] })" +
           more;
}

struct SpotCase {
    const char* what;
    std::string more; // objects besides the cup and its table
    glm::vec3 player;
    float reach;
    bool found;
    // Read only when a spot is expected. The table covers x -0.5 to 0.5, so a limit of -0.5 or 0.5
    // tells its two sides apart.
    float min_x, max_x; // where across the room the spot must be
    friend void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.what; }
};

struct ViewSpots : EngineFixture, ::testing::WithParamInterface<SpotCase> {};

TEST_P(ViewSpots, StandsOnTheFloorNearThePlayerWithTheCupInSightAndReach) {
    const SpotCase& c = GetParam();
    engine::Scene& s = load(scene(cup_on_table(c.more)));
    app::ViewQuery q;
    q.target = {0, 0.9f, 0};
    q.target_object = s.at_path("/cup");
    q.close_to = c.player;
    q.reach = c.reach;
    const auto spot = app::find_view_spot(engine_->navigation(), engine_->physics(), q);
    ASSERT_EQ(spot.has_value(), c.found);
    if (!spot) return;
    EXPECT_NEAR(spot->y, 0, 0.1);
    // Spots are feet positions while reach is measured from the eye, so the offset is added first.
    EXPECT_LE(glm::distance(*spot + q.eye_offset, q.target), c.reach);
    EXPECT_GT(spot->x, c.min_x);
    EXPECT_LT(spot->x, c.max_x);
    EXPECT_TRUE(
        app::sees(engine_->physics(), *spot + q.eye_offset, q.target, q.target_object, nullptr));
}

// The screen fills x -0.9 to -0.7 and z -2 to 2 and is 3 high. Its min_x of -0.7 is the face on
// the table's side, so a spot between the player and the screen fails.
INSTANTIATE_TEST_SUITE_P(
    Rooms, ViewSpots,
    ::testing::Values(SpotCase{"from_the_left", "", {-4, 0, 0}, 1.5f, true, -2, -0.5f},
                      SpotCase{"from_the_right", "", {4, 0, 0}, 1.5f, true, 0.5f, 2},
                      // A screen just left of the table: round it, not behind it.
                      SpotCase{"screened",
                               ", " + box("screen", vec(-0.8f, 1.5f, 0), vec(0.2f, 3, 4)),
                               {-4, 0, 0},
                               1.5f,
                               true,
                               -0.7f,
                               2},
                      SpotCase{"out_of_reach", "", {-4, 0, 0}, 0.6f, false, 0, 0}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

struct ViewSpotChoice : EngineFixture {};

// Of the spots that see the cup, the one nearest the player that the caller allows; the
// caller is asked nearest first, so only of spots nearer than the answer before it.
TEST_F(ViewSpotChoice, TheNearestSpotTheCallerAllowsIsTheOne) {
    engine::Scene& s = load(scene(cup_on_table()));
    app::ViewQuery q;
    q.target = {0, 0.9f, 0};
    q.target_object = s.at_path("/cup");
    q.close_to = {-4, 0, 1};
    q.reach = 1.5f;
    const auto first = app::find_view_spot(engine_->navigation(), engine_->physics(), q);
    ASSERT_TRUE(first);
    std::vector<glm::vec3> asked;
    // Refuses everything within 0.3 of the first answer and records each question, which lets the
    // checks below see the order of the search.
    q.allowed = [&](glm::vec3 feet) {
        asked.push_back(feet);
        return glm::distance(feet, *first) > 0.3f;
    };
    const auto second = app::find_view_spot(engine_->navigation(), engine_->physics(), q);
    ASSERT_TRUE(second);
    EXPECT_GT(glm::distance(*second, *first), 0.3f);
    const float away = glm::distance(*second, q.close_to);
    EXPECT_GE(away, glm::distance(*first, q.close_to));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), *second);
    // All questions but the last were refused, so each of them lies within 0.3 of the first spot,
    // and none is farther from the player than the answer.
    for (std::size_t i = 0; i + 1 < asked.size(); ++i) {
        EXPECT_LE(glm::distance(asked[i], q.close_to), away);
        EXPECT_LE(glm::distance(asked[i], *first), 0.3f);
    }
}

struct ViewMath : EngineFixture {};

TEST_F(ViewMath, AColliderCentreTurnsAndScalesWithItsObject) {
    engine::Scene& s = load(scene(R"({ "name": "o", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "scale": [2, 2, 2], "components": [ { "class": "Collider", "center": [1, 0, 0] } ] },
        { "name": "bare", "position": [4, 5, 6] })"));
    // Scale turns the local centre (1, 0, 0) into (2, 0, 0), the 90 degree turn about y makes that
    // (0, 0, -2), and adding the position (1, 2, 3) gives (1, 2, 1).
    const glm::vec3 c = app::collider_centre(*s.at_path("/o"));
    EXPECT_NEAR(c.x, 1, 1e-5);
    EXPECT_NEAR(c.y, 2, 1e-5);
    EXPECT_NEAR(c.z, 1, 1e-5);
    // Without a collider the object's own position is returned.
    EXPECT_EQ(app::collider_centre(*s.at_path("/bare")), glm::vec3(4, 5, 6));

    // The direction is (1, 1, 0): yaw 90 faces +x, and a rise of 1 over a run of 1 makes the pitch
    // 45, positive upwards.
    const app::ViewAngles v = app::view_angles({0, 1, 0}, {1, 2, 0});
    EXPECT_NEAR(v.yaw, 90, 1e-4);
    EXPECT_NEAR(v.pitch, 45, 1e-4);
}

} // namespace
