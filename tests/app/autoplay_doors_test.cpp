#include "app/autoplay/Doorways.h"

#include "../game/GameFixture.h"

#include "engine/core/Reflection.h"

using namespace testing_support;
using app::DoorMove;
using app::DoorState;

namespace {

using V = glm::vec3;

struct CrossCase {
    const char* what;
    std::vector<V> way;
    bool crosses;
    friend void PrintTo(const CrossCase& c, std::ostream* os) { *os << c.what; }
};

struct WayThroughADoor : ::testing::TestWithParam<CrossCase> {};

// A shut leaf across x 0..1 at z 0, its foot on the floor at y 0.
TEST_P(WayThroughADoor, CountsOnlyWaysThroughTheDoorwayOnItsFloor) {
    EXPECT_EQ(app::way_crosses(GetParam().way, V(0, 0, 0), V(1, 0, 0)), GetParam().crosses);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WayThroughADoor,
    ::testing::Values(
        CrossCase{"straight_through", {V(0.5f, 0, -2), V(0.5f, 0, 2)}, true},
        CrossCase{"through_on_a_later_leg", {V(-3, 0, -2), V(0.4f, 0, -1), V(0.6f, 0, 1)}, true},
        CrossCase{"beside_the_doorway", {V(1.5f, 0, -2), V(1.5f, 0, 2)}, false},
        CrossCase{"stops_short", {V(0.5f, 0, -2), V(0.5f, 0, -0.3f)}, false},
        CrossCase{"along_the_wall", {V(-1, 0, 0), V(2, 0, 0)}, false},
        CrossCase{"the_floor_above", {V(0.5f, 3, -2), V(0.5f, 3, 2)}, false},
        CrossCase{"a_single_point", {V(0.5f, 0, 0)}, false}));

struct MoveCase {
    const char* what;
    DoorState s;
    DoorMove move;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.what; }
};

struct AtAShutDoor : ::testing::TestWithParam<MoveCase> {};

TEST_P(AtAShutDoor, WalksInHoldsPressesOrStepsOutAndIn) {
    EXPECT_EQ(app::door_move(GetParam().s), GetParam().move);
}

// shut, in_zone, entered, button_live, held_for
INSTANTIATE_TEST_SUITE_P(
    States, AtAShutDoor,
    ::testing::Values(
        MoveCase{"open_door", {false, true, true, true, 0}, DoorMove::Walk},
        MoveCase{"still_coming", {true, false, false, false, 0}, DoorMove::Walk},
        MoveCase{"counted_in_the_zone", {true, true, true, true, 0}, DoorMove::Press},
        // The mode 2 lock: the button comes back a moment after the strike.
        MoveCase{"button_not_yet_live", {true, true, true, false, 1}, DoorMove::Hold},
        MoveCase{"button_stays_dead", {true, true, true, false, 2.5}, DoorMove::StepOut},
        MoveCase{"zone_not_yet_counted", {true, true, false, false, 0}, DoorMove::Hold},
        // Leaving any trigger clears every zone: in again to be counted.
        MoveCase{"zone_lost", {true, true, false, true, 2.5}, DoorMove::StepOut}));

// DoorControl with two doors: door3 with a zone and a leaf on a turned hinge, door4 with
// neither (left out), and the cupboard's doors, which are reached by aiming.
struct Doorways : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        Json control = {
            {"class", "DoorControl"}, {"b_door", "/Ui/Button"}, {"img_centre", "/Ui/Centre"}};
        Json things = Json::array();
        for (const engine::FieldInfo& f : engine::classes().find("DoorControl")->fields) {
            if (f.is_static || !engine::is_reference(f.kind) || control.contains(f.name)) continue;
            if (f.name == "door3") continue;
            Json components = Json::array();
            if (f.target_class == "Animator") components.push_back({{"class", "Animator"}});
            if (f.target_class == "AudioSource") components.push_back({{"class", "AudioSource"}});
            things.push_back(object(f.name, components));
            control[f.name] = "/Things/" + f.name;
        }
        control["door3"] = "/Door3";
        Json leaf = {{"name", "Leaf"}, {"position", {0.5, 1.025, 0}}};
        leaf["components"] = {
            {{"class", "Collider"}, {"size", {0.96, 2.05, 0.05}}, {"dynamic", true}}};
        Json door3 = object(
            "Door3", {{{"class", "Animator"}, {"clip", "door"}, {"amount", 90}, {"speed", 120}}},
            {leaf});
        door3["position"] = {11, 0, 23.5};
        door3["rotation"] = {0, 90, 0};
        Json zone = {
            {"name", "door3"},
            {"tag", "door3"},
            {"position", {11, 1.25, 23}},
            {"components", {{{"class", "Collider"}, {"size", {2, 2.5, 2}}, {"is_trigger", true}}}}};
        load({{"objects",
               {object("Ui", {},
                       {object("Button", {{{"class", "Button"}}}),
                        object("Centre", {{{"class", "Image"}}})}),
                object("Things", {}, things),
                door3,
                zone,
                {{"name", "Player"}, {"tag", "Player"}, {"components", {control}}}}}});
        frames(1);
    }
};

TEST_F(Doorways, FindsEachZonedDoorWithItsShutLeafZoneFlagsAndSwing) {
    const auto doors = app::find_doorways(engine_->scene());
    ASSERT_EQ(doors.size(), 1u);
    const app::Doorway& d = doors.front();
    EXPECT_EQ(d.name, "door3");
    // The hinge at z 23.5 turned a quarter: the leaf runs from it towards -z, 0.96 long.
    EXPECT_NEAR(d.leaf_a.x, 11, 0.05);
    EXPECT_NEAR(d.leaf_b.x, 11, 0.05);
    EXPECT_NEAR(std::min(d.leaf_a.z, d.leaf_b.z), 22.52, 0.01);
    EXPECT_NEAR(std::max(d.leaf_a.z, d.leaf_b.z), 23.48, 0.01);
    EXPECT_NEAR(d.leaf_a.y, 0, 1e-4);
    EXPECT_NEAR(d.zone_min.x, 10, 1e-4);
    EXPECT_NEAR(d.zone_max.z, 24, 1e-4);
    EXPECT_DOUBLE_EQ(d.swing_seconds, 0.75);

    const engine::Component& control = *engine_->scene().at_path("/Player")->components().front();
    EXPECT_EQ(d.open->name, "is_door3_open");
    EXPECT_EQ(d.enter->name, "is_door3_enter");
    EXPECT_FALSE(app::flag(*d.open, control));
    // A way from the hall into the kitchen goes through it; one along the hall does not.
    EXPECT_TRUE(app::way_crosses({V(12, 0, 23), V(9, 0, 23)}, d.leaf_a, d.leaf_b));
    EXPECT_FALSE(app::way_crosses({V(12, 0, 20), V(12, 0, 26)}, d.leaf_a, d.leaf_b));
}

} // namespace
