/*
 * Checks ray casts, clear-line queries and trigger events through a running engine. Most tests
 * build a small scene as JSON text, load it through the fixture, then move or switch its objects.
 * Ray tests query straight after such a change, while trigger tests advance frames and read what
 * the probes wrote to a journal that all probes share. Entries end in `@` and a frame number, so
 * the expected strings depend on how many frames ran since loading, and a test that adds or drops
 * a frame shifts them all. Tests that clear the journal do so after the probes have started.
 */
#include "Probe.h"

#include "engine/physics/Collider.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>

using namespace testing_support;
using engine::kInfinity;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Larger than the error HitsAFaceAtExactlyItsLengthAndNothingBeyond allows at a distance of 2
// (0.00014), so a wall this much past the ray's end is a real miss and not rounding.
constexpr float kHair = 1e-3f;

// Six decimals keep a step of kHair intact in the scene text: 2.001 + 0.1 is written as 2.101000.
std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

// A 4 x 4 wall facing the origin, its near face `distance` along +z.
std::string wall_at(const std::string& name, float distance) {
    // The position is the centre of the box and the wall is 0.2 deep, so half of that is added to
    // bring the near face to `distance`. For 3 the centre lies at 3.1 and the wall spans 3.0 to
    // 3.2.
    return R"({ "name": ")" + name + R"(", "tag": "Wall", "position": [0, 0, )" +
           num(distance + 0.1f) +
           R"(], "components": [ { "class": "Collider", "size": [4, 4, 0.2] } ] })";
}

// The caller puts the commas between objects; a trailing one would end up just before the closing
// bracket.
std::string scene(const std::string& objects) {
    return R"({ "objects": [ )" + objects + " ] }";
}

// The helpers reach through engine_, so a scene has to be loaded before object() or a ray has
// anything to find.
struct Physics : EngineFixture {
    engine::Physics& physics() { return engine_->physics(); }
    // The result of at_path is dereferenced at once, so the path must name an object of the loaded
    // scene.
    engine::SceneObject& object(const std::string& path) { return *engine_->scene().at_path(path); }
    std::optional<engine::RayHit> ahead(float max = kInfinity) {
        // Starts at the origin and runs along +z, the axis on which wall_at places its walls.
        return physics().raycast({0, 0, 0}, {0, 0, 1}, max);
    }
    // The callbacks a probe heard, without its frame-by-frame entries.
    std::vector<std::string> events_of(const std::string& label) const {
        std::vector<std::string> out;
        // rfind with position 0 can only match at the start of the line, so this is a prefix test:
        // "enter walker@2" is kept, "fixed@2" and "update@2" are dropped. Order is preserved.
        for (auto& line : journal_of(label))
            if (line.rfind("enter", 0) == 0 || line.rfind("exit", 0) == 0 ||
                line.rfind("touch", 0) == 0)
                out.push_back(line);
        return out;
    }
};

struct RayReach {
    float face;
    float max;
    bool hits;
};

struct RayLength : Physics, ::testing::WithParamInterface<RayReach> {};

// Each row loads one wall and casts one ray of limited length at it.
TEST_P(RayLength, HitsAFaceAtExactlyItsLengthAndNothingBeyond) {
    const RayReach c = GetParam();
    load(scene(wall_at("wall", c.face)));
    auto hit = ahead(c.max);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) return;
    // The tolerance grows with distance as float spacing does: about 0.00014 at 2 units and 0.018
    // at 900.
    EXPECT_NEAR(hit->distance, c.face, 1e-4f + 2e-5f * c.face);
    // The tolerance above would let a hit lie slightly past the ray's end, so the limit is checked
    // strictly as well.
    EXPECT_LE(hit->distance, c.max);
}

// Rows come in pairs around the limit, with the wall moved back or the ray shortened by kHair. The
// last two show that a ray without a given limit still has a finite reach: it finds a wall at 900
// and not one at 1200.
INSTANTIATE_TEST_SUITE_P(Table, RayLength,
                         ::testing::Values(RayReach{2, 2, true}, RayReach{2 + kHair, 2, false},
                                           RayReach{2.5f, 2.5f, true},
                                           RayReach{2.5f + kHair, 2.5f, false},
                                           RayReach{2.5f, 2.5f - kHair, false},
                                           RayReach{900, kInfinity, true},
                                           RayReach{1200, kInfinity, false}));

// The nearest wall is loaded between the other two, so taking the first or the last object of the
// scene would give the wrong answer.
TEST_F(Physics, RayReportsTheNearestOfSeveralWithWhatItHit) {
    load(scene(wall_at("far", 8) + "," + wall_at("near", 3) + "," + wall_at("middle", 5)));
    // Not normalised: the distance is still in units.
    auto hit = physics().raycast({0, 1, 0}, {0, 0, 5});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "near");
    EXPECT_EQ(hit->tag(), "Wall");
    EXPECT_EQ(hit->object, &object("/near"));
    EXPECT_EQ(hit->collider, object("/near").get<engine::Collider>());
    // The direction is 5 long; a distance counted in direction lengths would come out as 0.6
    // instead of 3.
    EXPECT_NEAR(hit->distance, 3, 1e-4f);
    EXPECT_NEAR(hit->point.z, 3, 1e-4f);
    // The ray runs at height 1 while the wall's centre is at 0, so this tells the point of impact
    // from the object's position.
    EXPECT_NEAR(hit->point.y, 1, 1e-4f);
}

// Where a ray from `o` along `d` enters the box [lo, hi]; negative when it misses or starts
// inside.
float entry(glm::vec3 o, glm::vec3 d, glm::vec3 lo, glm::vec3 hi) {
    // Keeps the stretch of the ray that lies within the box on all axes handled so far. From the
    // origin along +z, a box from z 3 to 5 gives near = 3 and far = 5. Starting at 0 leaves out
    // everything behind the origin.
    float near = 0, far = kInfinity;
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to this pair of faces never crosses them: it misses if it runs outside
        // them, otherwise the axis sets no limit. Dividing by zero here could yield NaN for an
        // origin lying on a face.
        if (d[k] == 0) {
            if (o[k] < lo[k] || o[k] > hi[k]) return -1;
            continue;
        }
        float t0 = (lo[k] - o[k]) / d[k], t1 = (hi[k] - o[k]) / d[k];
        // Along a negative direction the high face is met first: from 10 towards a box from 3 to
        // 5, t0 is 7 and t1 is 5 before the swap.
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
    }
    // From inside a box each t0 is negative and near stays 0, which counts as no entry, in line
    // with rays that see past the collider they start in. A box behind has a negative far and
    // fails the second test.
    return near > 0 && near <= far ? near : -1;
}

// The engine's answers are compared with a plain search over every box using entry(), so `at` and
// `half` must match the scene throughout.
TEST_F(Physics, RaysFindTheNearestOfManyBoxesStillAndMoved) {
    // Boxes strewn about; some moving, so that both of the broadphase's trees hold some.
    std::mt19937 random(7);
    // Heights are divided by 4 below, which packs the boxes into a flat slab of 40 x 10 x 40 and
    // makes hits frequent.
    std::uniform_real_distribution<float> place(-20, 20), size(0.2f, 3);
    std::vector<glm::vec3> at, half;
    std::string objects;
    for (int i = 0; i < 150; ++i) {
        at.push_back({place(random), place(random) / 4, place(random)});
        // The three size draws are function arguments and may be evaluated in any order, so seed 7
        // need not give the same boxes everywhere. The expected distances use the stored values
        // either way.
        half.push_back(glm::vec3(size(random), size(random), size(random)) / 2.0f);
        objects += (i ? "," : "") + std::string(R"({ "name": "b)") + std::to_string(i) +
                   R"(", "position": [)" + num(at[i].x) + "," + num(at[i].y) + "," + num(at[i].z) +
                   R"(], "components": [ { "class": "Collider", "size": [)" + num(2 * half[i].x) +
                   "," + num(2 * half[i].y) + "," + num(2 * half[i].z) + "]" +
                   (i % 5 == 0 ? R"(, "dynamic": true)" : "") + " } ] }";
    }
    load(scene(objects));
    frames(3);
    // The step of 5 picks exactly the boxes marked dynamic above, 30 of them. Their entry in `at`
    // moves along with the object; otherwise the plain search would look in the old places.
    for (int i = 0; i < 150; i += 5) {
        at[i].x += 1;
        object("/b" + std::to_string(i)).set_local_position(at[i]);
    }
    frames(3);
    std::uniform_real_distribution<float> turn(-1, 1);
    int hits = 0;
    for (int r = 0; r < 400; ++r) {
        const glm::vec3 o{place(random), place(random) / 4, place(random)};
        // Normalised so that the parameter entry() returns is a distance in units, comparable with
        // hit->distance.
        const glm::vec3 d = glm::normalize(glm::vec3(turn(random), turn(random) / 3, turn(random)));
        // Stays at kInfinity when no box is entered, which is how a miss is told below.
        float best = kInfinity;
        for (std::size_t i = 0; i < at.size(); ++i)
            if (const float t = entry(o, d, at[i] - half[i], at[i] + half[i]); t >= 0)
                best = std::min(best, t);
        const auto hit = physics().raycast(o, d);
        ASSERT_EQ(hit.has_value(), best < kInfinity) << "ray " << r;
        if (!hit) continue;
        ++hits;
        EXPECT_NEAR(hit->distance, best, 1e-3f) << "ray " << r;
    }
    // Guards against an empty success: if neither side ever found a box, every comparison above
    // would pass.
    EXPECT_GT(hits, 100);
}

TEST_F(Physics, RayPassesTriggersDisabledCollidersAndInactiveObjects) {
    // All three things to be passed stand nearer than the wall at 6: the trigger at 2, the
    // disabled collider at 3 and the child of an inactive group at 4.
    load(scene(R"({ "name": "zone", "position": [0, 0, 2],
                    "components": [ { "class": "Collider", "size": [4, 4, 1], "is_trigger": true } ] },
                  { "name": "off", "position": [0, 0, 3],
                    "components": [ { "class": "Collider", "size": [4, 4, 0.2], "enabled": false } ] },
                  { "name": "group", "active": false, "children": [ )" +
               wall_at("hidden", 4) + "] }," + wall_at("wall", 6)));
    auto hit = ahead();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "wall");

    // And they come back when they are live again.
    object("/group").set_active(true);
    // No frame runs between a change and the next ray, so the query itself has to see the new
    // state. The trigger at 2 is in the way throughout and is never reported.
    EXPECT_EQ(ahead()->name(), "hidden");
    object("/off").get<engine::Collider>()->set_enabled(true);
    EXPECT_EQ(ahead()->name(), "off");
    // The collider is still enabled here; its object being inactive is enough to take it out.
    object("/off").set_active(false);
    EXPECT_EQ(ahead()->name(), "hidden");
}

struct Body {
    const char* collider;
    // Half the capsule's full height of 1.7, the sphere's radius, or half the box's height of 2.
    float top; // above the origin
};

struct StartInside : Physics, ::testing::WithParamInterface<Body> {};

// The body sits at y = -0.85 and each collider's centre is 0.85 above it, so every shape is
// centred on the origin, where the ray starts.
TEST_P(StartInside, ARayFromInsideAColliderSeesPastIt) {
    // The player's own capsule round the camera, or whatever else holds the ray's origin.
    load(scene(R"({ "name": "body", "position": [0, -0.85, 0], "components": [ )" +
               std::string(GetParam().collider) + " ] }," + wall_at("wall", 5)));
    auto hit = ahead();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "wall");
    // From outside, the same collider is hit where its surface is.
    auto from_behind = physics().raycast({0, 0, -3}, {0, 0, 1});
    ASSERT_TRUE(from_behind);
    EXPECT_EQ(from_behind->name(), "body");
    // Straight down from y = 3 the distance shows where the top is: 3 - 0.85 = 2.15 for the
    // capsule, so its height includes the round ends.
    auto from_above = physics().raycast({0, 3, 0}, {0, -1, 0});
    ASSERT_TRUE(from_above);
    EXPECT_NEAR(from_above->distance, 3 - GetParam().top, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StartInside,
    ::testing::Values(
        Body{
            R"({ "class": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.7, "center": [0, 0.85, 0] })",
            0.85f},
        Body{R"({ "class": "Collider", "shape": "sphere", "radius": 0.5, "center": [0, 0.85, 0] })",
             0.5f},
        Body{R"({ "class": "Collider", "size": [1, 2, 1], "center": [0, 0.85, 0] })", 1}));

struct Aim {
    glm::vec3 along; // in the box's own frame
    float distance;
};

struct RotatedScaledBox : Physics, ::testing::WithParamInterface<Aim> {};

TEST_P(RotatedScaledBox, IsHitWhereItsTurnedAndStretchedFacesAre) {
    // A unit box stretched to 2 x 1 x 1 by its scale and its parent's, turned 30 degrees.
    load(scene(R"({ "name": "holder", "scale": [2, 2, 2], "children": [
                    { "name": "box", "rotation": [0, 30, 0], "scale": [1, 0.5, 0.5],
                      "components": [ { "class": "Collider", "size": [1, 1, 1] } ] } ] })"));
    // Must repeat the rotation in the scene text. Were the box turned the other way, the first aim
    // would meet it at about 9.42 instead of 9.
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    const glm::vec3 way = turn * GetParam().along;
    // Starts 10 units out and aims through the box's centre at the origin, so the distance is 10
    // less half the box's extent along that axis.
    auto hit = physics().raycast(-10.0f * way, way);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "box");
    EXPECT_NEAR(hit->distance, GetParam().distance, 1e-3f);
}

// The extents are 2 x 1 x 1: 10 - 1 = 9 along x, and 10 - 0.5 = 9.5 along z and from above.
INSTANTIATE_TEST_SUITE_P(Faces, RotatedScaledBox,
                         ::testing::Values(Aim{{1, 0, 0}, 9}, Aim{{0, 0, 1}, 9.5f},
                                           Aim{{0, -1, 0}, 9.5f}));

TEST_F(Physics, AColliderFollowsItsObjectAndItsParents) {
    load(scene(R"({ "name": "hinge", "position": [0, 0, 3], "children": [
                    { "name": "door", "position": [0.5, 0, 0],
                      "components": [ { "class": "Collider", "size": [1, 2, 0.1] } ] } ] })"));
    // The closed door is centred at (0.5, 0, 3) and spans x from 0 to 1, right across this ray.
    ASSERT_TRUE(physics().raycast({0.5f, 0, 0}, {0, 0, 1}));

    // The door swings open on its hinge: the way through is clear, its new place is not.
    object("/hinge").set_local_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_FALSE(physics().raycast({0.5f, 0, 0}, {0, 0, 1}));
    // The quarter turn carries the door's offset of 0.5 from +x to -z, so its centre is now (0, 0,
    // 2.5) and its thin side faces x. From x = -2 to the face at -0.05 is 1.95.
    auto side = physics().raycast({-2, 0, 2.5f}, {1, 0, 0});
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, 1.95f, 1e-3f);

    // Moved by game code.
    object("/hinge").set_local_rotation(glm::quat(1, 0, 0, 0));
    // A world position: the near face comes to 6 - 0.05 = 5.95. Taken as local to the hinge at z =
    // 3 it would be 8.95.
    object("/hinge/door").set_position({0, 0, 6});
    auto moved = physics().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->distance, 5.95f, 1e-3f);
}

TEST_F(Physics, ClearLineIgnoresTheLookerAndWhatHoldsEitherEnd) {
    load(scene(R"({ "name": "teacher", "components": [
                    { "class": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0] } ],
                    "children": [ { "name": "hat", "position": [0, 1.6, 0.4],
                      "components": [ { "class": "Collider", "size": [0.5, 0.5, 0.5] } ] } ] },
                  { "name": "player", "position": [0, 0, 6], "components": [
                    { "class": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.7, "center": [0, 0.85, 0] } ] },
                  { "name": "screen", "position": [0, 1.6, 3], "active": false,
                    "components": [ { "class": "Collider", "size": [2, 2, 0.1] } ] })"));
    // The eye lies inside the teacher's capsule and the chest inside the player's, so both ends of
    // the line are held by a collider.
    const glm::vec3 eye{0, 1.6f, 0}, chest{0, 1.2f, 6};
    // Leaving out the teacher covers its child too, since the hat spans z from 0.15 to 0.65 right
    // in front of the eye. The screen is still inactive.
    EXPECT_TRUE(physics().clear_line(eye, chest, &object("/teacher")));
    EXPECT_FALSE(physics().clear_line(eye, chest)) << "the hat is in the way";
    object("/screen").set_active(true);
    EXPECT_FALSE(physics().clear_line(eye, chest, &object("/teacher")));
    // The line ends at 2.5, short of the screen's near face at 2.95; what stands beyond the end
    // does not count.
    EXPECT_TRUE(physics().clear_line(eye, {0, 1.6f, 2.5f}, &object("/teacher")));
}

// A zone (static trigger) and a walker (dynamic sphere), each with a probe.
const char* kZone = R"({ "objects": [
    { "name": "zone", "position": [0, 0, 5], "components": [
        { "class": "Collider", "size": [2, 2, 2], "is_trigger": true },
        { "class": "Probe", "label": "zone" } ] },
    { "name": "walker", "components": [
        { "class": "Collider", "shape": "sphere", "radius": 0.3, "dynamic": true },
        { "class": "Probe", "label": "walker" } ] },
    { "name": "wall", "position": [0, 0, 5.5], "components": [
        { "class": "Collider", "size": [4, 4, 0.1] } ] } ] })";

struct Triggers : Physics {
    void SetUp() override {
        // The base fixture has to be set up before a scene can be loaded.
        Physics::SetUp();
        fps = 50; // a fixed step every frame
        load(kZone);
        frames(1); // the probes start
        // Frame 1 has been used up by the start, so the first entries a test sees carry @2.
        Probe::journal.clear();
    }
    // Only places the walker; events follow when a fixed step runs in the next frame.
    void walk_to(float z) { object("/walker").set_local_position({0, 0, z}); }
};

// The zone spans z from 4 to 6 and the walker's radius is 0.3. At 4.5 and 4.8 they overlap, at 8
// they are apart.
TEST_F(Triggers, EnterAndExitReachBothObjectsOnceEachInTheFixedStep) {
    walk_to(4.5f);
    EXPECT_THAT(events_of("zone"), IsEmpty()) << "not before the fixed step";
    frames(3);
    // After the fixed updates, before the frame's updates.
    EXPECT_THAT(journal_of("zone"), ElementsAre("fixed@2", "enter walker@2", "update@2", "fixed@3",
                                                "update@3", "fixed@4", "update@4"));
    EXPECT_THAT(events_of("walker"), ElementsAre("enter zone@2"));

    walk_to(4.8f); // still inside
    frames(2);
    walk_to(8);
    frames(2);
    // Frames 2 to 4 ran after entering and 5 and 6 after the move within the zone, so the exit
    // falls in frame 7. Staying inside adds no entry.
    EXPECT_THAT(events_of("zone"), ElementsAre("enter walker@2", "exit walker@7"));
    EXPECT_THAT(events_of("walker"), ElementsAre("enter zone@2", "exit zone@7"));
}

// The wall at 5.5 stands within the zone from the start, while the walker stays at the origin,
// well outside it.
TEST_F(Triggers, AStaticZoneOverTheStaticWallStaysSilent) {
    frames(5);
    EXPECT_THAT(events_of("zone"), IsEmpty());
}

struct Mover {
    const char* walker; // its components besides the probe
    bool heard;
};

struct TriggerMovers : Physics, ::testing::WithParamInterface<Mover> {};

// The walker starts clear of the zone and is then placed in its centre. Being moved from code is
// not enough to be heard, as the last row shows; its collider must be dynamic or its object carry
// a NavAgent.
TEST_P(TriggerMovers, OnlyPairsWithAMovingSideCount) {
    fps = 50;
    load(R"({ "objects": [
        { "name": "zone", "position": [0, 0, 5], "components": [
            { "class": "Collider", "size": [2, 2, 2], "is_trigger": true },
            { "class": "Probe", "label": "zone" } ] },
        { "name": "walker", "components": [ )" +
         std::string(GetParam().walker) + R"(, { "class": "Probe", "label": "walker" } ] } ] })");
    // Lets the probes start before the overlap begins.
    frames(1);
    object("/walker").set_local_position({0, 0, 5});
    frames(2);
    EXPECT_EQ(events_of("zone").size(), GetParam().heard ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriggerMovers,
    ::testing::Values(
        Mover{R"({ "class": "Collider", "shape": "sphere", "radius": 0.3, "dynamic": true })",
              true},
        Mover{
            R"({ "class": "Collider", "shape": "sphere", "radius": 0.3 }, { "class": "NavAgent" })",
            true},
        Mover{R"({ "class": "Collider", "shape": "sphere", "radius": 0.3 })", false}));

struct Leave {
    const char* what;
    // The complete list each side is expected to hear, including the enter from before the switch.
    std::vector<std::string> zone_hears, walker_hears;
};

struct TriggerLeave : Triggers, ::testing::WithParamInterface<Leave> {};

// The walker enters in frame 2 and the switch comes before frame 3, so whoever is still live hears
// the exit at @3.
TEST_P(TriggerLeave, SwitchingOffWhileInsideIsAnExit) {
    walk_to(4.5f);
    frames(1);
    const std::string what = GetParam().what;
    if (what == "walker off") object("/walker").set_active(false);
    if (what == "collider off") object("/walker").get<engine::Collider>()->set_enabled(false);
    if (what == "zone off") object("/zone").set_active(false);
    frames(2);
    EXPECT_THAT(events_of("zone"), ::testing::ElementsAreArray(GetParam().zone_hears));
    EXPECT_THAT(events_of("walker"), ::testing::ElementsAreArray(GetParam().walker_hears));
}

// Only live behaviours hear: an object switched off misses its own exit.
INSTANTIATE_TEST_SUITE_P(
    Table, TriggerLeave,
    ::testing::Values(
        Leave{"walker off", {"enter walker@2", "exit walker@3"}, {"enter zone@2"}},
        Leave{"collider off", {"enter walker@2", "exit walker@3"}, {"enter zone@2", "exit zone@3"}},
        Leave{"zone off", {"enter walker@2"}, {"enter zone@2", "exit zone@3"}}));

} // namespace

// Still pairs are remembered between steps and tested again only when a side changes: a door
// standing in its zone, a walker standing still. Each case changes one thing after the probes
// have settled; `leaf` stands still in the zone throughout and must never be heard again.
struct Change {
    const char* what;
    // What the zone hears after the settling entries have been cleared.
    std::vector<std::string> zone_hears;
};

struct StillPairs : Physics, ::testing::WithParamInterface<Change> {};

TEST_P(StillPairs, AreTestedAgainOnlyWhenASideChanges) {
    fps = 50;
    load(R"({ "objects": [
        { "name": "zone", "position": [0, 0, 5], "components": [
            { "class": "Collider", "size": [2, 2, 2], "is_trigger": true },
            { "class": "Probe", "label": "zone" } ] },
        { "name": "leaf", "position": [0.5, 0, 5], "components": [
            { "class": "Collider", "size": [0.9, 2, 0.05], "dynamic": true } ] },
        { "name": "walker", "position": [0, 0, 8], "components": [
            { "class": "Collider", "shape": "sphere", "radius": 0.3, "dynamic": true } ] },
        { "name": "lamp", "position": [0, 0, 8], "active": false, "components": [
            { "class": "Collider", "size": [1, 1, 1], "is_trigger": true },
            { "class": "Probe", "label": "lamp" } ] } ] })");
    frames(2);
    // Confirms the starting point: the leaf is known to the zone, so a later "enter leaf" without
    // an exit would be a repeat.
    ASSERT_THAT(events_of("zone"), ElementsAre("enter leaf@2"));
    Probe::journal.clear();
    const std::string what = GetParam().what;
    engine::SceneObject& zone = object("/zone");
    auto& box = *zone.get<engine::Collider>();
    if (what == "walker in") object("/walker").set_local_position({0, 0, 5.5f});
    // The zone now spans 6.5 to 8.5, which leaves the leaf at 5 behind and takes in the walker at
    // 8. One move changes two pairs.
    if (what == "zone to the walker") zone.set_local_position({0, 0, 7.5f});
    if (what == "zone grown") {
        // A depth of 7 reaches from 1.5 to 8.5 and takes in the walker while the leaf stays
        // inside. The new size is set before reshaped() is called.
        box.size = {2, 2, 7};
        box.reshaped();
    }
    if (what == "zone off and on") {
        box.set_enabled(false);
        // The frame in between is where the exit is told, at @3; the enter follows at @4 once the
        // box is on again.
        frames(1);
        box.set_enabled(true);
    }
    if (what == "lamp on") object("/lamp").set_active(true);
    frames(3);
    EXPECT_THAT(events_of("zone"), ::testing::ElementsAreArray(GetParam().zone_hears));
    if (what == "lamp on") {
        // The lamp comes on around the resting walker in frame 3, the frame in which its probe
        // starts, so the event arrives one frame later.
        EXPECT_THAT(events_of("lamp"), ElementsAre("enter walker@4"))
            << "once its probe has started";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StillPairs,
    ::testing::Values(Change{"nothing", {}}, Change{"walker in", {"enter walker@3"}},
                      Change{"zone to the walker", {"exit leaf@3", "enter walker@3"}},
                      Change{"zone grown", {"enter walker@3"}},
                      Change{"zone off and on", {"exit leaf@3", "enter leaf@4"}},
                      Change{"lamp on", {}}));

// Pairs that change together in one step are told exits first, each pair by its colliders'
// scene order: two walkers trading zones.
TEST_F(Physics, PairsChangingInOneStepAreToldExitsFirstInSceneOrder) {
    fps = 50;
    // The name doubles as the probe's label, so journal lines can be matched to objects.
    auto zone = [](const char* name, float x) {
        return R"({ "name": ")" + std::string(name) + R"(", "position": [)" + num(x) +
               R"(, 0, 0], "components": [
                   { "class": "Collider", "size": [2, 2, 2], "is_trigger": true },
                   { "class": "Probe", "label": ")" +
               name + R"(" } ] })";
    };
    auto walker = [](const char* name, float x) {
        return R"({ "name": ")" + std::string(name) + R"(", "position": [)" + num(x) +
               R"(, 0, 0], "components": [
                   { "class": "Collider", "shape": "sphere", "radius": 0.3, "dynamic": true },
                   { "class": "Probe", "label": ")" +
               name + R"(" } ] })";
    };
    load(scene(zone("a", 0) + "," + zone("b", 5) + "," + walker("p", 0) + "," + walker("q", 5)));
    frames(2);
    Probe::journal.clear();
    // Both moves happen before the next step, so that one step finds two pairs ended and two
    // begun.
    object("/p").set_local_position({5, 0, 0});
    object("/q").set_local_position({0, 0, 0});
    frames(1);
    std::vector<std::string> heard;
    // Reads the whole journal, since events_of() splits it by label and would lose the order
    // between objects.
    for (const std::string& line : Probe::journal)
        if (line.find(":enter") != std::string::npos || line.find(":exit") != std::string::npos)
            heard.push_back(line);
    // Within each pair the zone hears before the walker, as zones come first in the scene. Both
    // exits precede both enters: (a, p), (b, q), then (a, q), (b, p).
    EXPECT_THAT(heard, ElementsAre("a:exit p@3", "p:exit a@3", "b:exit q@3", "q:exit b@3",
                                   "a:enter q@3", "q:enter a@3", "b:enter p@3", "p:enter b@3"));
}

// A pair found while a behaviour of its own has not started is told once it has, if it still
// holds then; one that ended in between is never told, neither as an enter nor as an exit.
struct Held {
    const char* what;
    std::vector<std::string> lamp_hears;
};

struct HeldPairs : Physics, ::testing::WithParamInterface<Held> {};

// Stepping the physics directly separates finding a pair from starting the probe, which needs a
// frame.
TEST_P(HeldPairs, AreToldOnceStartedIfTheyStillHold) {
    load(R"({ "objects": [
        { "name": "walker", "position": [0, 0, 8], "components": [
            { "class": "Collider", "shape": "sphere", "radius": 0.3, "dynamic": true } ] },
        { "name": "lamp", "position": [0, 0, 8], "active": false, "components": [
            { "class": "Collider", "size": [1, 1, 1], "is_trigger": true },
            { "class": "Probe", "label": "lamp" } ] } ] })");
    frames(1);
    const std::string what = GetParam().what;
    engine::SceneObject& walker = object("/walker");
    // Fixed steps alone: the lamp's probe cannot start between them.
    object("/lamp").set_active(true);
    // The first step finds the pair while the lamp's probe cannot hear it yet.
    physics().step(0.02);
    // Both leaving cases move out here, and the step after it sees the pair end.
    if (what != "stays") walker.set_local_position({0, 0, 20});
    physics().step(0.02);
    if (what == "leaves and comes back") walker.set_local_position({0, 0, 8});
    physics().step(0.02);
    fps = 50;
    // These are frames 2 to 4, as the bare steps did not count as frames. The probe starts in
    // frame 2 and is told in frame 3.
    frames(3);
    EXPECT_THAT(events_of("lamp"), ::testing::ElementsAreArray(GetParam().lamp_hears));
}

// Leaving and coming back reads just like staying: a single enter and no trace of the gap.
INSTANTIATE_TEST_SUITE_P(Table, HeldPairs,
                         ::testing::Values(Held{"stays", {"enter walker@3"}}, Held{"leaves", {}},
                                           Held{"leaves and comes back", {"enter walker@3"}}));
