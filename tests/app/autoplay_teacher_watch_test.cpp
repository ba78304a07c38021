#include "app/autoplay/TeacherDodge.h"

#include "../game/GameFixture.h"

#include "game/teacher/l2_charWalk.h"

#include <glm/geometric.hpp>

using namespace testing_support;

namespace {

using V = glm::vec3;

// A 24 x 24 m floor. She stands at (-6, 0, 0) facing +x and patrols to a = (-2, 0, 0), where
// she turns north for b = (-2, 0, 6), and back. A wall across x = 0 stands east of a.
struct HerPatrol : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        auto box = [](const char* name, Json at, Json size) {
            return Json{{"name", name},
                        {"position", at},
                        {"components", {{{"class", "Collider"}, {"size", size}}}}};
        };
        auto mark = [](const char* name, Json at) {
            return Json{{"name", name}, {"position", at}};
        };
        Json walker = {{"class", "l2_charWalk"},     {"teacher", "/Teacher"},
                       {"player", "/Player"},        {"level_endPlayer", "/Caught"},
                       {"canvas", "/Canvas"},        {"path", {"/Route/a", "/Route/b"}},
                       {"detected_sound", "/Alarm"}, {"killSound", "/Alarm"}};
        Json teacher = object("Teacher", {{{"class", "NavAgent"}, {"speed", 0.5}}, walker},
                              {{{"name", "eyes"},
                                {"position", {0, 1.55, 0}},
                                {"components", {{{"class", "madam_raycast"}, {"distance", 8}}}}}});
        teacher["position"] = {-6, 0, 0};
        teacher["rotation"] = {0, 90, 0};
        Json player = {{"name", "Player"}, {"tag", "Player"}, {"position", {9, 0, -9}}};
        player["components"] = {{{"class", "Collider"},
                                 {"shape", "capsule"},
                                 {"radius", 0.3},
                                 {"height", 1.7},
                                 {"center", {0, 0.85, 0}},
                                 {"dynamic", true}}};
        load({{"objects",
               {box("floor", {0, -0.1, 0}, {24, 0.2, 24}), box("wall", {0, 1, 0}, {0.2, 2, 3}),
                object("Route", {}, {mark("a", {-2, 0, 0}), mark("b", {-2, 0, 6})}), teacher,
                player, object("Caught"), object("Canvas"),
                object("Alarm", {{{"class", "AudioSource"}}})}}});
        frames(1);
        dodge = std::make_unique<app::TeacherDodge>(*engine_, at("/Player"));
        dodge->refresh(0);
    }
    std::unique_ptr<app::TeacherDodge> dodge;
};

TEST_F(HerPatrol, SeesAheadOnHerWayButNotBesideItNorBehindAWall) {
    ASSERT_TRUE(dodge->present());
    EXPECT_FALSE(dodge->chasing());
    EXPECT_TRUE(dodge->sees(V(-3, 0, 0), 0));     // 3 m ahead
    EXPECT_FALSE(dodge->sees(V(-3, 0, 2.5f), 0)); // beside her line
    EXPECT_FALSE(dodge->sees(V(1.2f, 0, 0), 0));  // ahead, within reach, past the wall
    EXPECT_FALSE(dodge->sees(V(-8, 0, 0), 0));    // behind her
    EXPECT_TRUE(dodge->sees(V(-6, 0, 1.5f), 0));  // at her side, too near
}

TEST_F(HerPatrol, ForeseesHerSightSweepingRoundTheCornerOfHerWay) {
    // North-east of a: off both legs of her way, swept only while she turns, about 7 s in.
    const V corner(0.5f, 0, 3);
    EXPECT_TRUE(dodge->stay_safe(corner, 4));
    EXPECT_FALSE(dodge->stay_safe(corner, 10));
    // Up her second leg: seen once she has turned.
    EXPECT_TRUE(dodge->stay_safe(V(-2, 0, 5), 4));
    EXPECT_FALSE(dodge->stay_safe(V(-2, 0, 5), 10));
    // Walking across her way in front of her is seen; behind her back it is not.
    EXPECT_FALSE(dodge->way_safe({V(-4, 0, -3), V(-4, 0, 3)}, 3));
    EXPECT_TRUE(dodge->way_safe({V(-9, 0, -3), V(-9, 0, 3)}, 3));
}

TEST_F(HerPatrol, RunsFromAChaseToWhereSheCannotBeFirst) {
    game::l2_charWalk::is_player_detected = true;
    dodge->refresh(0.1);
    ASSERT_TRUE(dodge->chasing());
    const V feet(-3, 0, 2);
    const auto spot = dodge->flee_spot(feet, {});
    ASSERT_TRUE(spot);
    const V her = at("/Teacher").position();
    EXPECT_GT(glm::distance(*spot, her), glm::distance(feet, her) + 5);
    EXPECT_GE(dodge->spare(engine_->navigation().path(feet, *spot), 0), 0.5f);
}

} // namespace
