// The mode 2 scripted walkers on small paths: the edge cases of their trigger tables.
#include "WalkerFixture.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavAgent.h"
#include "game/level/camera_follow.h"
#include "game/level/level_handeling.h"
#include "game/teacher/M2l1_pathFollowerEnd.h"
#include "game/teacher/M2l1_pathFollowerStrt.h"
#include "game/teacher/M2l2_pathFollowerEnd.h"
#include "game/teacher/M2l2_pathFollowerStart.h"
#include "game/teacher/M2l3_pathFollowerEnd.h"
#include "game/teacher/M2l3_pathFollowerStart.h"

using namespace testing_support;

namespace {

// Waypoint i at (10 i, 0, 0); agents do not move here, so the tests put her on each.
struct Mode2Walker : WalkerFixture {
    // The base fixture comes first; the level_end scene is then added because a winning walker
    // leaves for it.
    void SetUp() override {
        WalkerFixture::SetUp();
        with_level_end_scene();
    }
    // Takes the walker by value and adds the path and the camera, so a test passes just the class
    // and the fields special to it. The sounds, the pizza and the camera with its target are in
    // the scene whether or not the walker names them.
    void load_walker(Json walker, int points) {
        walker["path"] = path_refs(points);
        walker["camera"] = "/Cam";
        Json sounds = Json::array();
        for (auto n : {"pick", "cry", "sick"})
            sounds.push_back(object(n, {{{"class", "AudioSource"}}}));
        load({{"objects",
               {waypoints(points),
                object("Sounds", {}, sounds),
                object("Pizza", {}, {object("shelf"), object("hand"), object("table")}),
                {{"name", "Target"}},
                object("Cam", {{{"class", "camera_follow"}, {"target", "/Target"}}}),
                teacher_with(walker)}}});
        frames(1);
    }
    // Returned by value, so a kept result would not follow the camera; the tests call it again
    // after each step.
    glm::vec3 offset() { return get<game::camera_follow>("/Cam").offset; }
    engine::AudioSource& sound(const char* name) {
        return get<engine::AudioSource>(std::string("/Sounds/") + name);
    }
};

// reach(0) leaves the index at 1 and reach(1) leaves it at 2. The path has four waypoints, so it
// is the trigger at index 2 that stops her and not the end of the path. The offset is still zero
// one index earlier, so all three parts must arrive in the frame of the stop.
TEST_F(Mode2Walker, TheLevel1IntroWritesTheWholeOffsetInTheFrameSheStopsAtIndex2) {
    load_walker({{"class", "M2l1_pathFollowerStrt"}}, 4);
    auto& w = get<game::M2l1_pathFollowerStrt>("/Teacher");
    reach(0);
    EXPECT_EQ(offset(), glm::vec3(0, 0, 0));
    reach(1);
    EXPECT_EQ(w.currentPoint, 2);
    EXPECT_TRUE(w.is_stop);
    EXPECT_TRUE(w.is_point1);
    EXPECT_TRUE(flag("is_pick"));
    EXPECT_EQ(offset(), glm::vec3(-1.7f, 0.47f, 3.35f));
    // stopped: nothing more moves her on, and the offset stays as written
    reach(2);
    EXPECT_EQ(w.currentPoint, 2);
    EXPECT_EQ(offset(), glm::vec3(-1.7f, 0.47f, 3.35f));
}

TEST_F(Mode2Walker, TheLevel2IntroSetsThePizzaDownAtIndex3WithASecondPickAndMovesTheCameraLater) {
    load_walker({{"class", "M2l2_pathFollowerStart"},
                 {"pizza_on_shelf", "/Pizza/shelf"},
                 {"pizza_in_hand", "/Pizza/hand"},
                 {"pizza_on_table", "/Pizza/table"},
                 {"pickSound", "/Sounds/pick"}},
                4);
    auto& w = get<game::M2l2_pathFollowerStart>("/Teacher");
    reach(0);
    reach(1); // index 2: the pizza into her hand
    EXPECT_TRUE(at("/Pizza/hand").active());
    EXPECT_FALSE(at("/Pizza/shelf").active());
    EXPECT_EQ(sound("pick").plays(), 1u);
    // The z part moves together with the pickup, while the x part waits for the timer checked at
    // the end.
    EXPECT_FLOAT_EQ(offset().z, 1);
    reach(2); // index 3 in the next frame: the pizza on the table at once
    EXPECT_TRUE(logged("point 4"));
    EXPECT_TRUE(w.is_stop);
    EXPECT_TRUE(at("/Pizza/table").active());
    EXPECT_FALSE(at("/Pizza/hand").active());
    // plays() counts starts, so 2 tells a second pick from the first one still sounding.
    EXPECT_EQ(sound("pick").plays(), 2u);
    EXPECT_FLOAT_EQ(get<engine::NavAgent>("/Teacher").speed, 0);
    // "changex" comes 3 s after index 2, though she has stopped meanwhile
    seconds(3.0 - 0.04);
    EXPECT_FLOAT_EQ(offset().x, 0);
    seconds(0.04);
    EXPECT_FLOAT_EQ(offset().x, -2);
}

TEST_F(Mode2Walker, TheLevel2FinalHoldsHer180HeadingIsSick2Point5SecondsAfterSittingAndNeverWins) {
    load_walker({{"class", "M2l2_pathFollowerEnd"},
                 {"crying", "/Sounds/cry"},
                 {"vomiting", "/Sounds/sick"},
                 {"pizza_on_table", "/Pizza/table"},
                 {"pizza_in_hand", "/Pizza/hand"}},
                3);
    auto& w = get<game::M2l2_pathFollowerEnd>("/Teacher");
    // A frame now lasts 0.02 s. The two single frames after she sits make 0.04 s, and the 1.2 s
    // that follow bring the count to 1.24 s.
    fps = 50;
    EXPECT_FLOAT_EQ(w.reachDistance, 0.2f);
    reach(0);
    reach(1); // index 2: the camera, again in every frame the index holds
    EXPECT_EQ(offset(), glm::vec3(0, 2, -2));
    // Spoils the offset on purpose: without this the next check would pass on the value left by
    // the frame before and would not show that the trigger writes it again.
    get<game::camera_follow>("/Cam").offset = {5, 5, 5};
    frames(1);
    EXPECT_EQ(offset(), glm::vec3(0, 2, -2));
    // With three waypoints this takes the index to 3, one past the last, which is where this class
    // sits down.
    reach(2); // past the last waypoint: she sits
    EXPECT_TRUE(w.is_stop);
    EXPECT_TRUE(flag("is_sit_on_chair"));
    frames(1); // from the next frame on she faces the 180 degree heading
    EXPECT_NEAR(at("/Teacher").forward().z, -1, 1e-5);
    // glm::quat takes w first, so this is the identity and turns her back to face +z. A heading
    // written just once would stay lost, and the check after the next frame would see +1.
    at("/Teacher").set_local_rotation(glm::quat(1, 0, 0, 0));
    frames(1);
    EXPECT_NEAR(at("/Teacher").forward().z, -1, 1e-5); // held while she sits
    seconds(1.2);                                      // 1.24 s after she sat
    EXPECT_TRUE(at("/Pizza/hand").active());
    EXPECT_FALSE(at("/Pizza/table").active());
    EXPECT_TRUE(flag("is_drink"));
    // Moves the count from 1.24 to 2.46 s, just before the sounds change at 2.5 s; the 0.08 s
    // further down lands on 2.54 s, just after it.
    seconds(2.46 - 1.24);
    EXPECT_FALSE(sound("sick").playing());
    EXPECT_TRUE(sound("cry").playing());
    seconds(0.08);
    EXPECT_TRUE(sound("sick").playing());
    EXPECT_FALSE(sound("cry").playing());
    seconds(10.0); // the meal ends without a call: the exit's call ends the level
    EXPECT_EQ(engine_->scene().name(), "fixture");
}

// Two flags follow different rules here: is_point3 goes up at index 2, is_point4 when the index
// equals the number of waypoints. With one waypoint she stops without is_point3; with two, both go
// up in the same last step; with three, is_point3 is up one step earlier.
TEST_F(Mode2Walker, TheLevel3IntroStopsAtTheLastWaypointHoweverManyThereAre) {
    for (int points : {1, 2, 3, 6}) {
        load_walker({{"class", "M2l3_pathFollowerStart"}, {"pickSound", "/Sounds/pick"}}, points);
        // Fetched anew in each round, because every load builds another scene with another walker.
        auto& w = get<game::M2l3_pathFollowerStart>("/Teacher");
        // Visits all waypoints but the last. For a single waypoint the loop does nothing, and she
        // must simply not have stopped yet.
        for (int i = 0; i + 1 < points; ++i)
            reach(i);
        EXPECT_FALSE(w.is_stop) << points;
        EXPECT_EQ(w.is_point3, points > 2) << points;
        reach(points - 1);
        EXPECT_TRUE(w.is_stop) << points;
        EXPECT_TRUE(w.is_point4) << points;
        EXPECT_EQ(w.is_point3, points >= 2) << points;
        // The index stays one past the last waypoint and does not wrap to 0 as a patrol's does.
        EXPECT_EQ(w.currentPoint, points);
        EXPECT_FLOAT_EQ(get<engine::NavAgent>("/Teacher").speed, 0) << points;
        EXPECT_TRUE(logged("point 4")) << points;
    }
}

TEST_F(Mode2Walker, TheLevel3FinalMovesTheCameraOnceAndWinsFiveSecondsAfterIndex3) {
    load_walker({{"class", "M2l3_pathFollowerEnd"}, {"Crying", "/Sounds/cry"}}, 4);
    auto& w = get<game::M2l3_pathFollowerEnd>("/Teacher");
    reach(0);
    reach(1);
    EXPECT_EQ(offset(), glm::vec3(0, 1.5f, -2));
    // The counterpart of the level 2 final, which writes its offset again in every frame: here a
    // changed y has to survive the next frame.
    get<game::camera_follow>("/Cam").offset.y = 7;
    frames(1);
    EXPECT_FLOAT_EQ(offset().y, 7); // once
    reach(2);
    EXPECT_TRUE(w.is_stop);
    EXPECT_TRUE(flag("is_pick"));
    EXPECT_TRUE(sound("cry").playing());
    // The count starts at index 3, reached just above. This stops 4 ms before the 5 s are over,
    // and the 6 ms below end 2 ms after.
    seconds(5.0 - 0.004);
    EXPECT_EQ(engine_->scene().name(), "fixture");
    seconds(0.006);
    EXPECT_EQ(engine_->scene().name(), "level_end");
    // Reaching level_end does not prove a win, since a caught player goes there too; is_complete
    // tells the two apart.
    EXPECT_TRUE(n_level_handeling::level_handeling::is_complete);
}

TEST_F(Mode2Walker, TheLevel1FinalCriesAtIndex2AndHerLoadNextEndsNothing) {
    load_walker({{"class", "M2l1_pathFollowerEnd"}, {"Crying", "/Sounds/cry"}}, 3);
    reach(0);
    reach(1);
    EXPECT_TRUE(get<game::M2l1_pathFollowerEnd>("/Teacher").is_stop);
    EXPECT_TRUE(sound("cry").playing());
    // Longer than the 5 s after which the level 3 final leaves, so a similar delayed exit would
    // have shown by now.
    seconds(6.0);
    EXPECT_EQ(engine_->scene().name(), "fixture");
    EXPECT_FALSE(n_level_handeling::level_handeling::is_complete);
}

} // namespace
