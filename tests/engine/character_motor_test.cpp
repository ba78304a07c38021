/*
 * Builds scenes as JSON text around a floor and a player capsule, walks the player with a view yaw
 * and a move vector, and checks where it ends up, whether it is grounded and which touches were
 * journalled. The helpers write boxes, stairs and the player; the fixture loads them, lets the
 * player settle and steps at 50 frames a second. Most expected positions follow from box faces,
 * the capsule radius of 0.3 and the speed of 2.5. Later groups change the scene around a resting
 * motor and compare the physics world's predicted rest spot with where the motor stays.
 */
#include "Probe.h"

#include "engine/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <glm/geometric.hpp>
#include <string>

using namespace testing_support;
using ::testing::ElementsAre;

namespace {

std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

// `at` is the box's centre, so a floor at y -0.5 and 1 high has its top at 0. `extra` goes inside
// the components array after the collider, so it must begin with a comma.
std::string box(const std::string& name, glm::vec3 at, glm::vec3 size,
                const std::string& extra = "") {
    return R"({ "name": ")" + name + R"(", "position": [)" + num(at.x) + "," + num(at.y) + "," +
           num(at.z) + R"(], "components": [ { "class": "Collider", "size": [)" + num(size.x) +
           "," + num(size.y) + "," + num(size.z) + "] } " + extra + "] }";
}

// A floor, the player as the game builds it (motor, capsule, camera child) and `objects`.
std::string with_player(const std::string& objects, glm::vec3 at = {0, 0, 0}, float speed = 2.5f,
                        const std::string& player_keys = "") {
    // The floor's top is y 0 and it reaches 12 out from the origin along x and z. `player_keys`
    // must bring its own leading comma, while `objects` gets one here when it isn't empty.
    return R"({ "objects": [ )" + box("floor", {0, -0.5f, 0}, {24, 1, 24}) +
           R"(, { "name": "Player", "position": [)" + num(at.x) + "," + num(at.y) + "," +
           num(at.z) + "]" + player_keys + R"(,
      "children": [ { "name": "ViewCamera", "position": [0, 1.6, 0] } ],
      "components": [
        { "class": "CharacterMotor", "speed": )" +
           num(speed) + R"( },
        { "class": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.7,
          "center": [0, 0.85, 0], "dynamic": true },
        { "class": "Probe", "label": "player" } ] })" +
           (objects.empty() ? "" : ", " + objects) + " ] }";
}

// Stairs of `count` steps up along +z from z = `from`, each `rise` high and 0.3 deep, then a
// landing.
std::string stairs(int count, float rise, float from) {
    // Each step is a solid block from y 0 up to its tread, running on to z 20, so the blocks
    // overlap and the last one is the landing. With 6 steps of 0.2 from z 1, step 6 starts at z
    // 2.5, is 17.5 deep and 1.2 high.
    std::string out;
    for (int k = 1; k <= count; ++k) {
        const float start = from + 0.3f * static_cast<float>(k - 1);
        const float depth = 20 - start;
        out += (k > 1 ? "," : "") + box("step" + std::to_string(k),
                                        {0, k * rise / 2, start + depth / 2}, {3, k * rise, depth});
    }
    return out;
}

struct Motor : EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        fps = 50; // a fixed step every frame
    }
    void start(const std::string& json) {
        load(json);
        frames(10); // starts and lands
    }
    engine::CharacterMotor& motor() {
        return *engine_->scene().at_path("/Player")->get<engine::CharacterMotor>();
    }
    glm::vec3 at() { return engine_->scene().at_path("/Player")->position(); }
    // Keeps the journal lines that begin with "touch" and cuts them at the '@', so tests compare
    // who was touched without the time.
    std::vector<std::string> touches_of(const std::string& label) const {
        std::vector<std::string> out;
        for (auto& line : journal_of(label))
            if (line.rfind("touch", 0) == 0) out.push_back(line.substr(0, line.find('@')));
        return out;
    }
    // Leaving out `yaw` turns the view back to 0. The move is cleared after the last frame, so
    // standing still only begins with the next frames the caller runs.
    void walk(glm::vec2 move, float seconds, float yaw = 0) {
        motor().set_view(yaw, 0);
        motor().move = move;
        // Adding a half rounds to the nearest frame, so a product just under a whole number
        // doesn't lose one: 0.5 s gives 25 frames.
        frames(static_cast<int>(seconds * 50 + 0.5f));
        motor().move = {0, 0};
    }
};

struct Heading {
    float yaw;
    glm::vec2 move;
    glm::vec3 way;
};

struct MotorWalk : Motor, ::testing::WithParamInterface<Heading> {};

TEST_P(MotorWalk, WalksAtItsSpeedWhereItFaces) {
    start(with_player(""));
    ASSERT_TRUE(motor().grounded);
    const glm::vec3 before = at();
    walk(GetParam().move, 2, GetParam().yaw);
    const glm::vec3 moved = at() - before;
    // Two seconds at 2.5 is 5 units; comparing whole vectors checks direction and distance
    // together.
    EXPECT_NEAR(glm::distance(moved, 5.0f * glm::normalize(GetParam().way)), 0, 0.02f);
    EXPECT_NEAR(at().y, 0, 0.01f);
    EXPECT_TRUE(motor().grounded);
}

INSTANTIATE_TEST_SUITE_P(Table, MotorWalk,
                         ::testing::Values(Heading{0, {0, 1}, {0, 0, 1}},
                                           Heading{90, {0, 1}, {1, 0, 0}},
                                           Heading{0, {1, 0}, {1, 0, 0}},
                                           Heading{180, {0, -1}, {0, 0, 1}},
                                           // Full tilt both ways is still full speed.
                                           Heading{0, {1, 1}, {1, 0, 1}}));

TEST_F(Motor, HeadsWhereTheSceneTurnedIt) {
    // No set_view here: the heading must come from the object's own rotation in the scene.
    start(with_player("", {0, 0, 0}, 2.5f, R"(, "rotation": [0, 90, 0])"));
    EXPECT_NEAR(motor().yaw(), 90, 1e-3f);
    motor().move = {0, 1};
    frames(50);
    EXPECT_NEAR(at().x, 2.5f, 0.02f);
    EXPECT_NEAR(at().z, 0, 1e-3f);
}

TEST_F(Motor, SlidesAlongAWallItMeetsAtAnAngle) {
    start(with_player(box("wall", {1.05f, 1.5f, 0}, {0.1f, 3, 40})));
    walk({0, 1}, 2, 30);
    const glm::vec3 p = at();
    // The wall's near face is at x 1.0, and the capsule's radius keeps its centre 0.3 short of it.
    // The lower bound allows a gap of under 0.04.
    EXPECT_LE(p.x, 0.7f);
    EXPECT_GT(p.x, 0.66f);
    // Diagonally until the wall, about 1.2 along it, then on at speed times cos 30.
    EXPECT_NEAR(p.z, 1.2f + 1.45f * 2.165f, 0.15f);
}

TEST_F(Motor, StopsInACornerWithoutShaking) {
    start(with_player(box("right", {1.05f, 1.5f, 0}, {0.1f, 3, 40}) + "," +
                      box("ahead", {0, 1.5f, 2.05f}, {40, 3, 0.1f})));
    walk({0, 1}, 2, 45);
    const glm::vec3 first = at();
    // The faces are at x 1 and z 2, each less the 0.3 radius. Pushing for another second must then
    // leave the player within a millimetre.
    EXPECT_NEAR(first.x, 0.7f, 0.03f);
    EXPECT_NEAR(first.z, 1.7f, 0.03f);
    walk({0, 1}, 1, 45);
    EXPECT_NEAR(glm::distance(at(), first), 0, 1e-3f);
}

struct StairRun : Motor, ::testing::WithParamInterface<float> {};

TEST_P(StairRun, ClimbsStairsWhileWalking) {
    const float rise = GetParam();
    start(with_player(stairs(6, rise, 1)));
    walk({0, 1}, 3);
    // The last riser is at z 2.5, so z 3.1 is well onto the landing, where the height is all six
    // rises: 1.2 for risers of 0.2.
    EXPECT_GT(at().z, 1 + 6 * 0.3f + 0.3f);
    EXPECT_NEAR(at().y, 6 * rise, 0.01f);
    EXPECT_TRUE(motor().grounded);
}

INSTANTIATE_TEST_SUITE_P(Risers, StairRun, ::testing::Values(0.15f, 0.2f));

TEST_F(Motor, KeepsToTheGroundGoingDownStairs) {
    // The stairs run from z -2.8 up to -1.3, so the player starts on the landing at height 1.2 and
    // must face 180 to walk down.
    start(with_player(stairs(6, 0.2f, -2.8f), {0, 1.2f, 0}));
    ASSERT_NEAR(at().y, 1.2f, 0.01f);
    motor().set_view(180, 0);
    motor().move = {0, 1};
    for (int i = 0; i < 100; ++i) {
        frames(1);
        // Checked on each frame, since a short hop off a tread would be over by the end of the
        // walk.
        ASSERT_TRUE(motor().grounded) << "left the stairs at z " << at().z;
    }
    EXPECT_LT(at().z, -3);
    EXPECT_NEAR(at().y, 0, 0.01f);
}

TEST_F(Motor, CannotStepOntoAHalfMetreBlock) {
    start(with_player(box("block", {0, 0.25f, 1.5f}, {4, 0.5f, 1})));
    motor().move = {0, 1};
    float highest = 0;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        // The peak is kept because a climb followed by a slide back would not show in the final
        // height.
        highest = std::max(highest, at().y);
    }
    EXPECT_LE(at().z, 0.7f);
    EXPECT_GT(at().z, 0.66f);
    EXPECT_LT(highest, 0.01f) << "it tried to climb";
    EXPECT_TRUE(motor().grounded);
}

struct Slope {
    float degrees;
    bool climbs;
};

struct Ramp : Motor, ::testing::WithParamInterface<Slope> {};

TEST_P(Ramp, WalksUpSlopesUpToItsLimitOnly) {
    // A ramp rising along +z from the floor at z = 1.
    const float angle = glm::radians(GetParam().degrees);
    // Places the centre so that the lower edge of the ramp's top face lies at y 0, z 1. The half
    // sizes are 0.5 and 4; at 20 degrees the centre comes to about y 0.90, z 4.93.
    const glm::vec3 centre{0, -(0.5f * std::cos(angle) - 4 * std::sin(angle)),
                           1 + 0.5f * std::sin(angle) + 4 * std::cos(angle)};
    // The rotation about x is negative because a positive one would tip the +z end down.
    start(
        with_player(R"({ "name": "ramp", "position": [)" + num(centre.x) + "," + num(centre.y) +
                    "," + num(centre.z) + R"(], "rotation": [)" + num(-GetParam().degrees) +
                    R"(, 0, 0], "components": [ { "class": "Collider", "size": [4, 1, 8] } ] })"));
    walk({0, 1}, 2);
    if (GetParam().climbs) {
        EXPECT_GT(at().z, 2.5f);
        // The rounded foot rests on the slope up its side, a little higher than the feet.
        const float foot = 0.3f * (1 / std::cos(angle) - 1);
        // The foot term grows with the angle: about 0.02 at 20 degrees and 0.09 at 40, more than
        // the tolerance, so it can't be dropped.
        EXPECT_NEAR(at().y, (at().z - 1) * std::tan(angle) + foot, 0.01f);
        EXPECT_TRUE(motor().grounded);
    } else {
        EXPECT_LT(at().z, 1);
        EXPECT_LT(at().y, 0.05f);
    }
}

// These cases place the climbing limit somewhere between 40 and 60 degrees.
INSTANTIATE_TEST_SUITE_P(Angles, Ramp,
                         ::testing::Values(Slope{20, true}, Slope{40, true}, Slope{60, false}));

TEST_F(Motor, WalksOffALedgeAndFalls) {
    start(with_player(box("platform", {0, 0.5f, 0}, {4, 1, 4}), {0, 1, 0}));
    ASSERT_NEAR(at().y, 1, 0.01f);
    bool fell = false;
    motor().move = {0, 1};
    for (int i = 0; i < 100; ++i) {
        frames(1);
        // Latched, because the player has landed again by the end. The platform's edge is at z 2
        // and the walk has time for about 5.
        fell = fell || !motor().grounded;
    }
    EXPECT_TRUE(fell) << "it must not step down a metre";
    EXPECT_TRUE(motor().grounded);
    EXPECT_NEAR(at().y, 0, 0.01f);
    EXPECT_GT(at().z, 3);
}

TEST_F(Motor, FallsUnderGravityAndLandsOnTheFloor) {
    // Uses load rather than start, whose ten settling frames would already be part of the fall.
    load(with_player("", {0, 3, 0}));
    frames(20); // 0.4 s
    EXPECT_FALSE(motor().grounded);
    // Fall speed counts downwards as positive, about 3.92 after 0.4 s. The drop is then about 0.78
    // of the 3 units, so the player is still in the air.
    EXPECT_NEAR(motor().fall_speed, 9.81f * 0.4f, 0.2f);
    EXPECT_NEAR(3 - at().y, 0.5f * 9.81f * 0.4f * 0.4f, 0.05f);
    frames(50);
    EXPECT_TRUE(motor().grounded);
    EXPECT_EQ(motor().fall_speed, 0);
    EXPECT_NEAR(at().y, 0, 0.01f);
}

struct FastWalk : Motor, ::testing::WithParamInterface<float> {};

TEST_P(FastWalk, DoesNotPassThroughAThinWall) {
    // At 10, 60 and 200 a frame's move is 0.2, 1.2 and 4 units. The faster two could clear both
    // the 0.05 wall and the capsule's width in one step, so looking for overlap only where a step
    // ends would miss the wall.
    start(with_player(box("wall", {0, 1.5f, 5}, {4, 3, 0.05f}), {0, 0, 0}, GetParam()));
    walk({0, 1}, 1);
    EXPECT_LT(at().z, 5 - 0.3f);
    EXPECT_GT(at().z, 5 - 0.35f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastWalk, ::testing::Values(10.0f, 60.0f, 200.0f));

TEST_F(Motor, IsPushedOutOfADoorSwungIntoIt) {
    start(with_player(box("door", {0, 1, 3}, {2, 2, 0.1f})));
    // The door is moved straight onto the player, who gives no move. Its near face lands at z
    // 0.15, so the player has to be pushed back to about -0.15.
    engine_->scene().at_path("/door")->set_local_position({0, 1, 0.2f});
    frames(2);
    EXPECT_LT(at().z, 0.2f - 0.05f - 0.3f + 0.001f);
}

TEST_F(Motor, TouchingASolidIsOneCollisionEnterOnEachSidePerTouch) {
    start(with_player(
        box("wall", {0, 1.5f, 2}, {4, 3, 0.1f}, R"(, { "class": "Probe", "label": "wall" })")));
    walk({0, 1}, 2); // into the wall, and on pushing
    walk({0, 0}, 1);
    // Backs off by about 1.25 to end the first touch, so that the next walk into the wall counts
    // as a second one.
    walk({0, -1}, 0.5f);
    walk({0, 1}, 1);
    EXPECT_THAT(touches_of("wall"), ElementsAre("touch Player", "touch Player"));
    // Standing on the floor from the start counts once the player's behaviours run.
    EXPECT_THAT(touches_of("player"), ElementsAre("touch floor", "touch wall", "touch wall"));
}

} // namespace

namespace {

// A motor standing still is not stepped again until something near it changes; each of
// these changes must reach it.
struct NearChange {
    const char* name;
    std::function<void(engine::Scene&)> change;
    // When true, `lands` is ignored and only a drop below -3 is checked; a free fall of one second
    // covers about 4.9.
    bool falls;
    glm::vec3 lands; // where it stands a second later, unless it falls
};

struct AtRest : Motor, ::testing::WithParamInterface<NearChange> {};

TEST_P(AtRest, AMotorStandingStillMeetsWhatChangesNearIt) {
    start(with_player(""));
    // More quiet frames after start, so the change meets a motor that is already at rest.
    frames(10);
    ASSERT_NEAR(at().y, 0, 0.01f);
    GetParam().change(engine_->scene());
    frames(50);
    if (GetParam().falls) {
        EXPECT_LT(at().y, -3);
        return;
    }
    EXPECT_NEAR(at().x, GetParam().lands.x, 0.01f);
    EXPECT_NEAR(at().y, GetParam().lands.y, 0.01f);
    EXPECT_NEAR(at().z, GetParam().lands.z, 0.01f);
}

engine::SceneObject& floor_of(engine::Scene& scene) {
    return *scene.at_path("/floor");
}

// The changes take the ground away by component, by object and by moving it, then shift either the
// floor or the player. Lowering the floor to -0.7 puts its top at -0.2, and a player put at height
// 1 needs about 0.45 s to land, within the second allowed.
INSTANTIATE_TEST_SUITE_P(
    Changes, AtRest,
    ::testing::Values(NearChange{"FloorSwitchedOff",
                                 [](engine::Scene& s) {
                                     floor_of(s).get<engine::Collider>()->set_enabled(false);
                                 },
                                 true,
                                 {}},
                      NearChange{"FloorHidden",
                                 [](engine::Scene& s) { floor_of(s).set_active(false); },
                                 true,
                                 {}},
                      // Only where it was is near: where it went is far.
                      NearChange{"FloorTakenAway",
                                 [](engine::Scene& s) {
                                     floor_of(s).set_local_position({100, -0.5f, 0});
                                 },
                                 true,
                                 {}},
                      NearChange{"FloorLowered",
                                 [](engine::Scene& s) {
                                     floor_of(s).set_local_position({0, -0.7f, 0});
                                 },
                                 false,
                                 {0, -0.2f, 0}},
                      NearChange{"PlayerPutElsewhere",
                                 [](engine::Scene& s) {
                                     s.at_path("/Player")->set_local_position({3, 1, 2});
                                 },
                                 false,
                                 {3, 0, 2}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Motor, ASolidBroughtAgainstItWhileItStandsStillTouchesIt) {
    start(with_player(
        box("crate", {0, 0.5f, 3}, {1, 1, 1}, R"(, { "class": "Probe", "label": "crate" })")));
    // The crate is still out of reach here, so the player comes to rest before it is brought
    // close.
    frames(10);
    // Inside the capsule's touching reach, outside the skin it keeps.
    engine_->scene().at_path("/crate")->set_local_position({0, 0.5f, 0.3f + 0.01f + 0.5f});
    frames(2);
    EXPECT_THAT(touches_of("crate"), ElementsAre("touch Player"));
    EXPECT_THAT(touches_of("player"), ElementsAre("touch floor", "touch crate"));
    // A touch must be reported without moving the player, as the capsule and the crate are 0.01
    // apart and don't overlap.
    EXPECT_NEAR(at().z, 0, 1e-4f) << "not pushed";
}

} // namespace

namespace {

// Where the physics world says a motor put somewhere comes to rest is where it stays.
struct Putting {
    const char* name;
    std::string objects;
    glm::vec3 put;
    bool stands; // otherwise: wedged, or no ground under it
};

struct PutAt : Motor, ::testing::WithParamInterface<Putting> {};

TEST_P(PutAt, TheRestSpotIsWhereTheMotorStays) {
    start(with_player(GetParam().objects));
    const glm::vec3 put = GetParam().put;
    // Asked while the player still stands at its starting place; the answer is empty where it
    // could not come to rest.
    const auto spot = engine_->physics().rest_spot(motor(), put);
    ASSERT_EQ(spot.has_value(), GetParam().stands);
    if (!spot) return;
    // A rest spot that merely repeated the input would fail here, since the standing cases start
    // 0.05 above the floor.
    EXPECT_GT(glm::distance(*spot, put), 0.03f); // it does not stay where it was put
    // The player is put on the predicted spot, not on `put`, and half a second of frames must not
    // shift it.
    engine_->scene().at_path("/Player")->set_position(*spot);
    frames(25);
    EXPECT_LT(glm::distance(at(), *spot), 1e-4f);
}

// The narrow walls face each other at z 0.25 and -0.25, leaving 0.5 for a capsule 0.6 wide. The
// floor ends at x 12, so x 15 has nothing under it.
INSTANTIATE_TEST_SUITE_P(
    Places, PutAt,
    ::testing::Values(
        Putting{"OverTheFloor", "", {5, 0.05f, 0}, true},
        // The capsule's radius reaches 0.06 into the wall's face at z 0.3.
        Putting{"IntoAWall", box("wall", {5, 1.5f, 0.5f}, {2, 3, 0.4f}), {5, 0.05f, 0.06f}, true},
        Putting{"BetweenWallsTooNarrow",
                box("left", {5, 1.5f, 0.45f}, {2, 3, 0.4f}) + "," +
                    box("right", {5, 1.5f, -0.45f}, {2, 3, 0.4f}),
                {5, 0.05f, 0},
                false},
        Putting{"PastTheFloorsEdge", "", {15, 0.05f, 0}, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace
