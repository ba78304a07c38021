#include "app/walker/PlayerWalker.h"

#include "../engine/NavScenes.h"
#include "../engine/Probe.h"

#include "engine/physics/CharacterMotor.h"

#include <cmath>
#include <glm/geometric.hpp>

using namespace testing_support;

namespace {

float across(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Stands in for the physics world: moves the feet along the view at the motor's speed,
// and a step off the walkable mesh slides back onto it, as a capsule along a wall.
glm::vec3 stand_in_step(const engine::Navigation& nav, const engine::CharacterMotor& m,
                        glm::vec3 feet, float dt) {
    const float yaw = glm::radians(m.yaw());
    const glm::vec3 forward(std::sin(yaw), 0, std::cos(yaw));
    const glm::vec3 right(std::cos(yaw), 0, -std::sin(yaw));
    const glm::vec3 next = feet + (forward * m.move.y + right * m.move.x) * m.speed * dt;
    return nav.nearest(next, {0.5f, 0.5f, 0.5f}).value_or(feet);
}

struct PlayerWalker : EngineFixture {
    app::PlayerWalker walker;
    glm::vec3 feet = {-3, 0, 0};
    float dt = 0.02f;
    float walked_for = 0;

    engine::Navigation& nav() { return engine_->navigation(); }
    engine::CharacterMotor& motor() {
        return *engine_->scene().at_path("/player")->get<engine::CharacterMotor>();
    }
    void load_with_player(const std::string& ground) {
        load(scene(ground + R"(, { "name": "player", "components": [
            { "class": "CharacterMotor", "speed": 2 } ] })"));
    }
    // Steers and steps until arrival; false when `limit` seconds pass first.
    bool walk(float limit, const std::function<void()>& each = {}) {
        while (walked_for < limit) {
            if (walker.steer(motor(), feet, dt)) return true;
            if (each) each();
            feet = stand_in_step(nav(), motor(), feet, dt);
            walked_for += dt;
        }
        return false;
    }
};

TEST_F(PlayerWalker, WalksRoundAWallEasesOffAndStopsAtTheSpot) {
    load_with_player(floor_box() + ", " + wall_box());
    ASSERT_TRUE(walker.plan(nav(), feet, {3, 0.7f, 0}));
    EXPECT_NEAR(walker.spot().y, 0, 0.1); // the goal is snapped onto the floor
    float length = 0;
    for (std::size_t i = 1; i < walker.corners().size(); ++i)
        length += glm::distance(walker.corners()[i - 1], walker.corners()[i]);
    ASSERT_GT(length, 8.0f);

    float slowest_near_end = 1;
    ASSERT_TRUE(walk(20, [&] {
        if (across(feet, walker.spot()) < 0.4f)
            slowest_near_end = std::min(slowest_near_end, motor().move.y);
    }));
    EXPECT_LE(across(feet, walker.spot()), 0.2f);
    EXPECT_EQ(motor().move, glm::vec2(0, 0));
    EXPECT_GE(walked_for, length * 0.9f / 2);
    EXPECT_LE(walked_for, length / 2 + 1);
    EXPECT_LT(slowest_near_end, 0.8f);
    EXPECT_GE(slowest_near_end, walker.slowest);
    // It stays arrived.
    EXPECT_TRUE(walker.steer(motor(), feet, dt));
}

TEST_F(PlayerWalker, FacesTheNextCornerWithoutTouchingThePitch) {
    load_with_player(floor_box());
    motor().set_view(0, -20);
    ASSERT_TRUE(walker.plan(nav(), feet, {-3, 0, -4}));
    walker.steer(motor(), feet, dt);
    EXPECT_NEAR(motor().yaw(), 180, 0.5); // facing -z
    EXPECT_EQ(motor().pitch(), -20);
    EXPECT_EQ(motor().move.x, 0);
    EXPECT_EQ(motor().move.y, 1);
}

TEST_F(PlayerWalker, PlansAgainWhenPushedOffTheWay) {
    // A pocket open towards -x; the way from (-3, 0, 3) to (3, 0, 0) goes round it.
    load_with_player(floor_box() + ", " + box("left", vec(0, 1, -1), vec(2, 2, 0.2f)) + ", " +
                     box("right", vec(0, 1, 1), vec(2, 2, 0.2f)) + ", " +
                     box("back", vec(1, 1, 0), vec(0.2f, 2, 2.2f)));
    feet = {-3, 0, 3};
    ASSERT_TRUE(walker.plan(nav(), feet, {3, 0, 0}));
    bool pushed = false;
    // Half a second in, something shoves the player into the pocket, where heading for
    // the next corner only presses it into the pocket's far corner.
    ASSERT_TRUE(walk(20, [&] {
        if (!pushed && walked_for >= 0.5f) {
            pushed = true;
            feet = {0.3f, 0.05f, 0};
        }
    }));
    EXPECT_LE(across(feet, {3, 0, 0}), 0.2f);
}

TEST_F(PlayerWalker, NoPlanWithoutAWay) {
    load_with_player(floor_box() + ", " + box("island", vec(20, -0.1f, 0), vec(4, 0.2f, 4)));
    EXPECT_FALSE(walker.plan(nav(), feet, {20, 0, 0}));
    EXPECT_FALSE(walker.plan(nav(), feet, {0, 0, 50}));
    EXPECT_FALSE(walker.steer(motor(), feet, dt));
    EXPECT_EQ(motor().move, glm::vec2(0, 0));
}

} // namespace
