/*
 * Checks the patrolling teachers, the scripted walkers of the cut scenes, the walker that moves
 * without an agent and the follow camera. A fixture builds a small scene from Json and runs a
 * first frame; the test then moves the teacher or the player, lets frames or seconds pass and
 * reads back the index, destination, flags, sounds and scene name. The detection flags and the
 * direct walkers' speed are static, so they belong to a class and outlive a scene. That makes the
 * order of setting a flag and loading a scene matter. References into a scene are taken after its
 * load.
 */
#include "WalkerFixture.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/level/camera_follow.h"
#include "game/level/char_caught.h"
#include "game/level/level_handeling.h"
#include "game/teacher/l2_charWalk.h"
#include "game/teacher/l2_pathFollowerEnd.h"
#include "game/teacher/l2_pathFollowerStrt.h"
#include "game/teacher/l3_pathFollowerStrt.h"
#include "game/teacher/pathFollower.h"
#include "game/teacher/pathFollower2.h"

#include <filesystem>
#include <fstream>

using namespace testing_support;
using game::l2_charWalk;
using game::pathFollower;

namespace {

// The walkers' tests read where a walker was sent.
struct WalkerTest : WalkerFixture {
    // Both being caught and finishing the level 2 meal end in level_end, so that scene has to
    // exist before a test runs.
    void SetUp() override {
        WalkerFixture::SetUp();
        with_level_end_scene();
    }

    // One source for each sound, so a test can tell by its path which of them a walker started or
    // stopped.
    static Json sounds() {
        Json s = Json::array();
        for (auto n : {"alarm", "kill", "yawn", "pick", "cry", "sick"})
            s.push_back(object(n, {{{"class", "AudioSource"}}}));
        return object("Sounds", {}, s);
    }
    // A patrol walker of class `cls` on /Teacher, with the player at /Player.
    void load_patrol(const std::string& cls, int points = 3) {
        Json walker = {{"class", cls},
                       {"teacher", "/Teacher"},
                       {"player", "/Player"},
                       {"level_endPlayer", "/Caught"},
                       {"canvas", "/Canvas"},
                       {"path", path_refs(points)},
                       {"detected_sound", "/Sounds/alarm"},
                       {"killSound", "/Sounds/kill"}};
        // Of the classes loaded here, pathFollower is the one that begins with a yawn and is given
        // a sound for it.
        if (cls == "pathFollower") walker["yawn_sound"] = "/Sounds/yawn";
        Json caught = object(
            "Caught", {{{"class", "char_caught"}, {"m2l3TeacherWalk", "/Walk"}, {"delay", 2.5}}});
        // Hidden until the catch shows it, so that its 2.5 s delay runs from the catch and not
        // from the load.
        caught["active"] = false;
        // The player waits at (100, 0, 100), about 141 units from the first waypoint, far outside
        // the distances for a catch or a chase, until a test moves it.
        load({{"objects",
               {waypoints(points),
                sounds(),
                object("Canvas"),
                object("Walk"),
                caught,
                {{"name", "Player"}, {"tag", "Player"}, {"position", {100, 0, 100}}},
                teacher_with(walker)}}});
        frames(1);
    }
};

// The comparison is strict: at 0.5 the index stays 0, at 0.4999 it becomes 1. Both 0.5 and the
// origin are exact in a float, so the first distance is truly equal to the limit and not a
// rounding of it.
TEST_F(WalkerTest, AWaypointExactlyReachDistanceAwayIsNotReachedAHairCloserItIs) {
    load_patrol("l2_charWalk");
    auto& w = get<l2_charWalk>("/Teacher");
    teacher().set_position({0.5f, 0, 0}); // p0 at the origin, reachDistance 0.5
    frames(1);
    EXPECT_EQ(w.currentPoint, 0);
    EXPECT_EQ(agent().destination(), glm::vec3(0, 0, 0));
    teacher().set_position({0.4999f, 0, 0});
    frames(1);
    EXPECT_EQ(w.currentPoint, 1);
    EXPECT_EQ(agent().destination(), glm::vec3(0, 0, 0)); // the new point is sought next frame
    frames(1);
    EXPECT_EQ(agent().destination(), glm::vec3(10, 0, 0));
}

TEST_F(WalkerTest, APatrolLoopsBackToItsFirstWaypoint) {
    load_patrol("l2_charWalk", 3);
    auto& w = get<l2_charWalk>("/Teacher");
    // The index is read afresh in each round, so she is put at x = 0, 10 and 20; the third arrival
    // makes the index 3, which wraps to 0.
    for (int i = 0; i < 3; ++i) {
        teacher().set_position({10.0f * w.currentPoint, 0, 0});
        frames(1);
    }
    EXPECT_EQ(w.currentPoint, 0);
    // One more frame is needed because the destination follows the index a frame later; until then
    // it is still the last waypoint.
    frames(1);
    EXPECT_EQ(agent().destination(), glm::vec3(0, 0, 0));
}

// A chase is kept at exactly 15 units and dropped at 15.001, so this limit is strict as well.
// Giving up has to undo what the chase set: the speed goes back from 0.8 to 0.5, the alarm stops
// and the run flag gives way to the walk flag.
TEST_F(WalkerTest, AChaseRunsAtChaseSpeedAndGivesUpOnlyBeyondFifteen) {
    load_patrol("l2_charWalk");
    // Raised after the load, as a flag raised before it may be cleared when the walker starts,
    // which the retry test below shows for pathFollower.
    l2_charWalk::is_player_detected = true;
    at("/Player").set_position({15, 0, 0});
    teacher().set_position({0, 0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(agent().speed, 0.8f);
    EXPECT_EQ(agent().destination(), glm::vec3(15, 0, 0));
    EXPECT_TRUE(get<engine::AudioSource>("/Sounds/alarm").playing());
    EXPECT_TRUE(get<engine::AudioSource>("/Sounds/kill").playing());
    EXPECT_TRUE(flag("is_run"));
    EXPECT_TRUE(l2_charWalk::is_player_detected); // exactly 15: still chasing

    at("/Player").set_position({15.001f, 0, 0});
    frames(1);
    EXPECT_FALSE(l2_charWalk::is_player_detected);
    EXPECT_FLOAT_EQ(agent().speed, 0.5f);
    EXPECT_FALSE(get<engine::AudioSource>("/Sounds/alarm").playing());
    EXPECT_FALSE(flag("is_run"));
    EXPECT_TRUE(flag("is_walk"));
}

// The flag is static in each class separately. With the player 40 units away the l2_charWalk
// lowers its own, and the other has to stay up, since no pathFollower is in this scene.
TEST_F(WalkerTest, EachPatrolClassGivesUpOnlyItsOwnFlag) {
    load_patrol("l2_charWalk");
    pathFollower::is_player_detected = l2_charWalk::is_player_detected = true;
    at("/Player").set_position({40, 0, 0});
    frames(1);
    EXPECT_FALSE(l2_charWalk::is_player_detected);
    EXPECT_TRUE(pathFollower::is_player_detected);
}

// At a distance of 1 she is still chasing; at 0.999 the player is caught. The catch hides the
// player, the canvas and the teacher herself and shows the caught scene.
TEST_F(WalkerTest, ThePlayerIsCaughtBelowOneUnitNotAtOne) {
    load_patrol("l2_charWalk");
    l2_charWalk::is_player_detected = true;
    at("/Player").set_position({1, 0, 0});
    teacher().set_position({0, 0, 0});
    frames(1);
    EXPECT_TRUE(at("/Player").active());
    at("/Player").set_position({0.999f, 0, 0});
    frames(1);
    EXPECT_FALSE(at("/Player").active());
    EXPECT_FALSE(at("/Canvas").active());
    EXPECT_FALSE(at("/Teacher").active());
    EXPECT_TRUE(at("/Caught").active());
    // The teacher stands at 0, so 0.999 shows that the caught scene is moved to the player's place
    // and not to hers.
    EXPECT_EQ(at("/Caught").position(), glm::vec3(0.999f, 0, 0));

    // The caught scene hides its teacher walk and leaves without a win after its delay.
    frames(1);
    EXPECT_FALSE(at("/Walk").active());
    // Counted from the caught scene's first frame: 2.496 s is just before its delay ends, 2.502 s
    // just after.
    seconds(2.5 - 0.004);
    EXPECT_EQ(engine_->scene().name(), "fixture");
    seconds(0.006);
    EXPECT_EQ(engine_->scene().name(), "level_end");
    // level_end is also where a win leads, so the lowered flag is what marks this as a loss.
    EXPECT_FALSE(n_level_handeling::level_handeling::is_complete);
}

TEST_F(WalkerTest, ARetriedLevelStartsWithTheTeacherPatrolling) {
    // Raised before the load, as a level that ended in a chase would leave it: a static value
    // survives the change of scene, so the walker has to clear it herself.
    pathFollower::is_player_detected = true;
    load_patrol("pathFollower");
    EXPECT_FALSE(pathFollower::is_player_detected);
}

TEST_F(WalkerTest, TheLevelOneTeacherYawnsWalksStopsForTheNewspaperThenWalksOn) {
    load_patrol("pathFollower");
    auto& w = get<pathFollower>("/Teacher");
    // Gives the speed a known value before the stop, so the last check can tell that the walk
    // resumes at the speed she had.
    agent().speed = 0.5f;
    EXPECT_TRUE(get<engine::AudioSource>("/Sounds/yawn").playing());
    pathFollower::is_player_detected = true; // no chase while she yawns
    // The player is 45 units from the first waypoint, past the 15 at which an l2_charWalk lets go,
    // yet the run flag checked below still goes up for this class.
    at("/Player").set_position({0, 0, 45});
    seconds(2.5 - 0.004);
    EXPECT_FALSE(w.is_strt_Walk);
    EXPECT_FALSE(flag("is_run"));
    seconds(0.006);
    EXPECT_TRUE(w.is_strt_Walk);
    EXPECT_TRUE(flag("is_walk"));
    EXPECT_TRUE(flag("is_run")); // the raised flag takes effect once she moves
    // Lowered so that the rest of the test follows the walk and not a chase.
    pathFollower::is_player_detected = false;
    // About 5.5 s after the start she stands still with the newspaper; the 6 s below lead to about
    // 11.5 s, when she is walking again.
    seconds(3.0);
    EXPECT_TRUE(flag("is_pick"));
    EXPECT_FLOAT_EQ(agent().speed, 0);
    seconds(6.0);
    EXPECT_FALSE(flag("is_pick"));
    EXPECT_FLOAT_EQ(agent().speed, 0.5f);
}

// Each step covers the fraction smoot_speed of what is left, so after ten steps at 0.125 there
// remains 0.875 to the tenth, about 0.263 of the distance. A factor of 3 must act like 1: taken as
// it is, it would carry the camera past its goal by twice the distance at every step. A factor of
// 0 never moves it.
TEST_F(GameFixture, TheFollowCameraClosesAnEighthOfTheWayEachStep) {
    struct Case {
        float factor;
        float remaining_after_10;
    };
    for (Case c :
         {Case{0.125f, std::pow(0.875f, 10.0f)}, Case{1.0f, 0}, Case{3.0f, 0}, Case{0, 1}}) {
        load({{"objects",
               {{{"name", "Target"}, {"position", {0, 0, 10}}},
                {{"name", "Cam"},
                 {"position", {0, 0, 0}},
                 {"components",
                  {{{"class", "camera_follow"},
                    {"target", "/Target"},
                    {"smoot_speed", c.factor},
                    {"offset", {0, 0, -2}}}}}}}}});
        // At 50 frames a second the ten frames below give the ten steps that the power counts on.
        fps = 50;
        frames(1); // started
        // The start is read after the first frame, as that frame may already have moved the
        // camera. The goal is the target's z of 10 plus the offset of -2.
        const glm::vec3 start = at("/Cam").position(), desired = {0, 0, 8};
        frames(10);
        EXPECT_NEAR(glm::distance(at("/Cam").position(), desired),
                    c.remaining_after_10 * glm::distance(start, desired), 1e-3)
            << "factor " << c.factor;
        // The camera and its target both lie on the z axis, so looking at the target means facing
        // +z whatever the factor.
        EXPECT_NEAR(at("/Cam").forward().z, 1, 1e-4) << "always looks at the target";
    }
}

struct ScriptedTest : WalkerTest {
    // Fills in the fields of the class asked for; any name but the two level 2 walkers gets the
    // fields of the level 3 intro. The objects for all of them are loaded every time, so an unused
    // group is simply left alone.
    void load_intro(const std::string& cls, int points) {
        Json walker = {{"class", cls}, {"camera", "/Cam"}, {"path", path_refs(points)}};
        if (cls == "l2_pathFollowerStrt") {
            walker.update({{"bowl_on_shelf", "/Bowl/shelf"},
                           {"bowl_n_hand", "/Bowl/hand"},
                           {"bowl_on_table", "/Bowl/table"},
                           {"pickSound", "/Sounds/pick"}});
        } else if (cls == "l2_pathFollowerEnd") {
            walker.update({{"crying", "/Sounds/cry"},
                           {"vomiting", "/Sounds/sick"},
                           {"bowl_on_table", "/Bowl/table"},
                           {"bowl_in_hand", "/Bowl/hand"}});
        } else {
            walker.update({{"char_walk", "/Chars/walk"},
                           {"char_sit", "/Chars/sit"},
                           {"char_walk_cam", "/Chars/walk_cam"},
                           {"char_sit_cam", "/Chars/sit_cam"}});
        }
        // The bowls and characters are all loaded visible. That the seated character is hidden
        // before the swap is therefore the walker's own doing and not the scene's.
        load({{"objects",
               {waypoints(points),
                sounds(),
                object("Bowl", {}, {object("shelf"), object("hand"), object("table")}),
                object("Chars", {},
                       {object("walk"), object("sit"), object("walk_cam"), object("sit_cam")}),
                {{"name", "Target"}},
                object("Cam", {{{"class", "camera_follow"}, {"target", "/Target"}}}),
                teacher_with(walker)}}});
        frames(1);
    }
};

TEST_F(ScriptedTest, TheLevel2IntroTakesTheBowlAtIndex3AndSetsItDownFiveSecondsAfterIndex4) {
    load_intro("l2_pathFollowerStrt", 6);
    auto& w = get<game::l2_pathFollowerStrt>("/Teacher");
    auto& cam = get<game::camera_follow>("/Cam");
    // reach() moves the index on by one, so it is read again in each round. After two rounds it is
    // 2 and the bowl is still on the shelf.
    for (int i = 0; i < 2; ++i)
        reach(w.currentPoint);
    EXPECT_TRUE(at("/Bowl/shelf").active());
    reach(w.currentPoint); // index becomes 3: the trigger fires in this very frame
    EXPECT_EQ(w.currentPoint, 3);
    EXPECT_FALSE(at("/Bowl/shelf").active());
    EXPECT_TRUE(at("/Bowl/hand").active());
    EXPECT_FLOAT_EQ(cam.offset.z, 1);
    EXPECT_TRUE(flag("is_pick"));
    // The x part of the camera offset follows later than the z part, which changed in the frame of
    // the trigger.
    seconds(3.0);
    EXPECT_FLOAT_EQ(cam.offset.x, -2);
    reach(w.currentPoint);
    EXPECT_TRUE(logged("point 4"));
    // The 5 s count from index 4, just reached. The table is still empty at 4.996 s and has the
    // bowl once the full 5 s have passed.
    seconds(5.0 - 0.004);
    EXPECT_FALSE(at("/Bowl/table").active());
    seconds(0.004);
    EXPECT_TRUE(at("/Bowl/table").active());
    EXPECT_FALSE(at("/Bowl/hand").active());
    EXPECT_TRUE(w.is_stop);
}

// The steps after she sits: bowl in hand at 0.5 s, drinking at 1.0, crying at 1.5, is_drink3 at
// 2.0, sick at 2.5 with the crying stopped, and the level won 5 s later, at 7.5 s.
TEST_F(ScriptedTest, TheLevel2MealRunsHalfASecondAStepAndWinsFiveSecondsAfterSheIsSick) {
    load_intro("l2_pathFollowerEnd", 2);
    auto& w = get<game::l2_pathFollowerEnd>("/Teacher");
    EXPECT_FLOAT_EQ(w.reachDistance, 0.2f);
    reach(0);
    reach(1); // past the last waypoint: she sits
    EXPECT_TRUE(w.is_stop);
    EXPECT_TRUE(flag("is_sit_on_chair"));
    // With the agent off it can no longer steer her away from the seat or turn her from the
    // heading checked below.
    EXPECT_FALSE(agent().enabled());
    seconds(0.5);
    EXPECT_TRUE(at("/Bowl/hand").active());
    seconds(0.5);
    EXPECT_TRUE(flag("is_drink"));
    seconds(0.5);
    EXPECT_TRUE(get<engine::AudioSource>("/Sounds/cry").playing());
    seconds(0.5);
    EXPECT_TRUE(flag("is_drink3"));
    seconds(0.5);
    EXPECT_FALSE(get<engine::AudioSource>("/Sounds/cry").playing());
    EXPECT_TRUE(get<engine::AudioSource>("/Sounds/sick").playing());
    EXPECT_NEAR(teacher().forward().x, -1, 1e-5); // held at the 270 degree heading
    // Counted from the moment she is sick: the scene is still here at 4.996 s and gone at 5.002 s.
    seconds(5.0 - 0.004);
    EXPECT_EQ(engine_->scene().name(), "fixture");
    seconds(0.006);
    EXPECT_EQ(engine_->scene().name(), "level_end");
    EXPECT_TRUE(n_level_handeling::level_handeling::is_complete);
}

TEST_F(ScriptedTest, TheLevel3IntroSeatsHerAtIndex2InLevel3AndAtIndex3Elsewhere) {
    // The middle case has mode 3 and level 2, so a walker that looked at the mode in place of the
    // level would seat her at the wrong index. The last case covers values of 0, which count as
    // any other level.
    for (auto [mode, level, seat] :
         {std::tuple{1, 3, 2}, std::tuple{3, 2, 3}, std::tuple{0, 0, 3}}) {
        // The choice is stored before the load, so the walker finds it from her first frame on.
        engine_->profile().set_int("SelectMode", mode);
        engine_->profile().set_int("SelectLevel", level);
        load_intro("l3_pathFollowerStrt", 5);
        auto& w = get<game::l3_pathFollowerStrt>("/Teacher");
        EXPECT_TRUE(at("/Chars/walk_cam").active());
        // Leaves her one index short of the seat. For a seat at 3 she passes index 2 here and must
        // still be walking there, although level 3 would have seated her.
        while (w.currentPoint < seat - 1)
            reach(w.currentPoint);
        EXPECT_FALSE(at("/Chars/sit").active()) << mode << "/" << level;
        reach(w.currentPoint);
        EXPECT_TRUE(at("/Chars/sit").active()) << mode << "/" << level;
        EXPECT_FALSE(at("/Chars/walk").active());
        EXPECT_TRUE(at("/Chars/sit_cam").active());
        EXPECT_FALSE(at("/Chars/walk_cam").active());
        EXPECT_TRUE(w.is_stop);
    }
}

} // namespace

namespace {

// Two walkers share one path and one pair of characters. A stands on the first waypoint and has
// the Animator; B has none and starts 5 units to the side.
struct DirectWalker : WalkerTest {
    void load_direct(bool last_cut_scene) {
        Json walker = {{"class", "pathFollower2"},
                       {"walk_char", "/Chars/walk"},
                       {"sit_char", "/Chars/sit"},
                       {"path", path_refs(2)},
                       {"is_last_cut_scene", last_cut_scene}};
        load({{"objects",
               {waypoints(2),
                object("Chars", {}, {object("walk"), object("sit")}),
                {{"name", "A"}, {"components", {{{"class", "Animator"}}, walker}}},
                {{"name", "B"}, {"position", {0, 0, 5}}, {"components", {walker}}},
                {{"name", "Player"},
                 {"tag", "Player"},
                 {"components", {{{"class", "Collider"}}}}}}}});
        // Frames of 0.02 s make a step of 0.01 units at the walkers' speed of 0.5.
        fps = 50;
        frames(1);
    }
};

TEST_F(DirectWalker, MovesStraightAtItsSpeedLoopsAndSeatsItsCharacterAtTheEnd) {
    load_direct(true);
    auto& a = get<game::pathFollower2>("/A");
    EXPECT_EQ(a.currentPoint, 1); // it stands on waypoint 0
    seconds(10.0);
    // 10 s at 0.5 units a second make 5 units; the tolerance allows for two frames' steps.
    EXPECT_NEAR(at("/A").position().x, 5.0, 0.02); // 0.5 units a second, straight on
    // After 20 s A has covered the 10 units to the last waypoint and its index wraps to 0. B, with
    // 5 units more to go, cannot have arrived yet, so the swap of the characters is A's.
    seconds(10.0);
    EXPECT_EQ(a.currentPoint, 0);
    EXPECT_FALSE(at("/Chars/walk").active());
    EXPECT_TRUE(at("/Chars/sit").active());
}

// The speed is static, so a bump on A also holds B, which was not touched.
TEST_F(DirectWalker, ABumpByThePlayerStopsEveryDirectWalkerForFifteenSeconds) {
    load_direct(false);
    auto& a = get<game::pathFollower2>("/A");
    // Called directly, so the test does not depend on the physics bringing the two together. The
    // death flag has to be up at once, before another frame runs.
    a.on_collision_enter(get<engine::Collider>("/Player"));
    EXPECT_TRUE(get<engine::Animator>("/A").get_bool("is_death"));
    const glm::vec3 a_at = at("/A").position(), b_at = at("/B").position();
    // Compared for equality and not with a tolerance: through 14.96 s neither walker may move at
    // all.
    seconds(15.0 - 0.04);
    EXPECT_EQ(at("/A").position(), a_at);
    EXPECT_EQ(at("/B").position(), b_at);
    // Leads to 15.06 s, just past the end of the stop, when the speed is back and the death flag
    // is down.
    seconds(0.1);
    EXPECT_FLOAT_EQ(game::pathFollower2::speed, 0.5f);
    EXPECT_FALSE(get<engine::Animator>("/A").get_bool("is_death"));
}

} // namespace
