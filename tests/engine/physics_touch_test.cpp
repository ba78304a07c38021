// The yes-or-no overlap tests of the physics world answer as Bullet's full contact test does,
// for every pair of shapes, from deep inside to well apart.
#include "Probe.h"

#include "engine/physics/PhysicsWorld.h"

#include <string>

using namespace testing_support;

namespace {

struct ShapePair {
    const char* mover; // a moving trigger's collider, at the origin
    const char* other; // a still solid's collider, slid along x
    float apart;       // x where they are surely apart
};

struct Touches : EngineFixture, ::testing::WithParamInterface<ShapePair> {};

TEST_P(Touches, AnswerAsTheFullContactTest) {
    const ShapePair c = GetParam();
    load(R"({ "objects": [
        { "name": "mover", "components": [ )" +
         std::string(c.mover) + R"( ] },
        { "name": "other", "rotation": [0, 17, 0], "components": [ )" +
         std::string(c.other) + R"( ] } ] })");
    // A world of its own, so that nothing else moves or steps it.
    engine_->physics().unload();
    engine::PhysicsWorld world;
    world.load(engine_->scene());
    engine::SceneObject& other = *engine_->scene().at_path("/other");
    std::vector<engine::Contact> contacts;
    std::vector<int> partners;
    int touching = 0, mismatches = 0;
    for (float x = 0; x <= c.apart; x += 0.002f) {
        other.set_local_position({x, 0.1f, 0.05f});
        world.sync();
        contacts.clear();
        partners.clear();
        world.collider_contacts(0, false, contacts);
        world.trigger_partners(0, partners);
        touching += !contacts.empty();
        if (contacts.empty() != partners.empty()) {
            ++mismatches;
            ADD_FAILURE() << "at x = " << x << " the contact test says "
                          << (contacts.empty() ? "apart" : "touching");
        }
        if (mismatches > 3) break;
    }
    EXPECT_GT(touching, 10) << "the sweep starts inside";
    EXPECT_LT(touching, static_cast<int>(c.apart / 0.002f) - 10) << "and ends apart";
}

constexpr const char* kBox =
    R"({ "class": "Collider", "size": [1, 2, 0.6], "is_trigger": true, "dynamic": true })";
constexpr const char* kSphere =
    R"({ "class": "Collider", "shape": "sphere", "radius": 0.3, "is_trigger": true, "dynamic": true })";
constexpr const char* kCapsule =
    R"({ "class": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.7, "is_trigger": true, "dynamic": true })";
constexpr const char* kWall = R"({ "class": "Collider", "size": [0.2, 2.5, 2] })";
constexpr const char* kBall = R"({ "class": "Collider", "shape": "sphere", "radius": 0.25 })";
constexpr const char* kPillar =
    R"({ "class": "Collider", "shape": "capsule", "radius": 0.2, "height": 1.2 })";

INSTANTIATE_TEST_SUITE_P(
    Table, Touches,
    ::testing::Values(ShapePair{kBox, kWall, 1.2f}, ShapePair{kBox, kBall, 1.2f},
                      ShapePair{kBox, kPillar, 1.2f}, ShapePair{kSphere, kWall, 1.0f},
                      ShapePair{kSphere, kBall, 1.0f}, ShapePair{kSphere, kPillar, 1.0f},
                      ShapePair{kCapsule, kWall, 1.0f}, ShapePair{kCapsule, kBall, 1.0f},
                      ShapePair{kCapsule, kPillar, 1.0f}));

} // namespace
