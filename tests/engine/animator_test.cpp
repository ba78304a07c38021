/*
 * Loads a one-object scene whose Animator has a clip, an amount, a speed and a duration, steps it
 * frame by frame and compares the object's local rotation or height with the expected pose. Flags
 * reach the animator through set_bool, and one test writes its fields through the class registry
 * instead. The object and its animator are looked up by path on each call, so a scene must be
 * loaded before they are used.
 */
#include "Probe.h"

#include "engine/animation/Animator.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

struct Animation : EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        // Set after the base SetUp; a frame is then 0.02 s, which the frame counts below rely on.
        fps = 50;
    }
    void load_thing(const std::string& clip) {
        load(R"({ "objects": [ { "name": "thing", "components": [
            { "class": "Animator", "clip": ")" +
             clip + R"(", "amount": 90, "speed": 180, "duration": 1 } ] } ] })");
    }
    engine::SceneObject& thing() { return *engine_->scene().at_path("/thing"); }
    engine::Animator& animator() { return *thing().get<engine::Animator>(); }
    // The thing turned by `degrees` about `axis`, within a hair.
    bool turned(float degrees, glm::vec3 axis) {
        const glm::quat want = glm::angleAxis(glm::radians(degrees), axis);
        // A quaternion and its negative are the same rotation, hence the abs. The bound allows
        // about 0.16 degrees.
        return std::abs(glm::dot(thing().local_rotation(), want)) > 1 - 1e-6f;
    }
};

struct Swing {
    const char* clip;
    // Applied in order, so a flag may appear twice: is_attack true, then false, ends false.
    std::vector<std::pair<const char*, bool>> flags;
    float degrees;
    glm::vec3 axis;
};

struct FlagClips : Animation, ::testing::WithParamInterface<Swing> {};

TEST_P(FlagClips, SwingToWhatTheirFlagsAskAndRestThere) {
    load_thing(GetParam().clip);
    frames(1);
    for (auto [flag, value] : GetParam().flags)
        animator().set_bool(flag, value);
    frames(40); // 0.8 s at 180 degrees a second: past 90
    EXPECT_TRUE(turned(GetParam().degrees, GetParam().axis));
    // Another 0.1 s would add 18 degrees if the swing had not stopped.
    frames(5);
    EXPECT_TRUE(turned(GetParam().degrees, GetParam().axis)) << "at rest";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlagClips,
    ::testing::Values(Swing{"door", {{"is_door_open", true}}, 90, {0, 1, 0}},
                      Swing{
                          "door", {{"is_door_open", true}, {"is_door_close", true}}, 0, {0, 1, 0}},
                      Swing{"door", {{"is_attack", true}}, 0, {0, 1, 0}},
                      Swing{"strike", {{"is_attack", true}}, 90, {1, 0, 0}},
                      Swing{"strike", {{"is_attack", true}, {"is_attack", false}}, 0, {1, 0, 0}},
                      Swing{"", {{"is_door_open", true}, {"is_attack", true}}, 0, {0, 1, 0}}));

TEST_F(Animation, ADoorOpenedAndClosedAgainSwingsBack) {
    load_thing("door");
    frames(1);
    animator().set_bool("is_door_open", true);
    frames(40);
    ASSERT_TRUE(turned(90, {0, 1, 0}));
    // is_door_open is still true here, so closing has to win over it.
    animator().set_bool("is_door_close", true);
    frames(40);
    EXPECT_TRUE(turned(0, {0, 1, 0}));
}

// A playtest's `set Animator.clip` (or `.amount`, `.duration`) goes through the class's field:
// the change takes effect at once, with the flags as they already stand, at rest or not.
TEST_F(Animation, FieldsSetThroughTheClassAtRunTimeTakeEffect) {
    load_thing("");
    frames(1);
    animator().set_bool("is_door_open", true);
    frames(5);
    ASSERT_TRUE(turned(0, {0, 1, 0}));
    const engine::ClassInfo& animator_class = *engine::classes().find("Animator");
    const auto set = [&](const char* field, engine::Value v) {
        return animator_class.field(field)->set(&animator(), v);
    };
    ASSERT_TRUE(set("clip", std::string("door")));
    frames(40);
    EXPECT_TRUE(turned(90, {0, 1, 0}));
    ASSERT_TRUE(set("amount", 45.0));
    frames(40);
    EXPECT_TRUE(turned(45, {0, 1, 0})) << "from rest";

    // The new clip starts unfinished; 60 frames are 1.2 s, past its duration of 1.
    ASSERT_TRUE(set("clip", std::string("lift")));
    EXPECT_FALSE(animator().finished());
    frames(60);
    EXPECT_TRUE(animator().finished());
    EXPECT_NEAR(thing().local_position().y, 45, 1e-3f);
    ASSERT_TRUE(set("duration", 2.0)); // played one second of two now
    EXPECT_FALSE(animator().finished());
    // Played time is kept, so the lift drops back to about midway instead of staying at 45.
    frames(1);
    EXPECT_LT(thing().local_position().y, 30);
    frames(60);
    EXPECT_TRUE(animator().finished());
    EXPECT_NEAR(thing().local_position().y, 45, 1e-3f);
}

} // namespace
