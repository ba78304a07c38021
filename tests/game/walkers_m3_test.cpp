// The mode 3 teacher: her scripted walkers' triggers and the seated teachers' timers, on small
// scenes without walkable ground (agents don't move; the tests place her).
#include "WalkerFixture.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/navigation/NavAgent.h"
#include "game/level/camera_follow.h"
#include "game/teacher/M3l1_pathFollowerStrt.h"
#include "game/teacher/M3l2_pathFollowerEnd.h"
#include "game/teacher/M3l4_pathFollowerEnd.h"

using namespace testing_support;

namespace {

// Loads the mode 3 walkers into a scene with two shots, a walking and a seated one, each an actor
// with a camera. The tests read a swap from which of the four objects are active.
struct M3Walkers : WalkerFixture {
    // A walker of class `cls` on /Teacher with `points` waypoints 10 m apart along x.
    void load_walker(const std::string& cls, int points, const Json& fields) {
        Json walker = {{"class", cls}, {"camera", "/Cam"}, {"path", path_refs(points)}};
        // Applied last, so a test can add fields or replace the ones set above, such as the
        // camera.
        walker.update(fields);
        Json sit = object("sit"), sit_cam = object("sit_cam");
        // The seated pair starts hidden; otherwise the checks that a swap shows it would pass
        // before any swap.
        sit["active"] = sit_cam["active"] = false;
        load(
            {{"objects",
              {waypoints(points),
               object("Sounds", {}, {object("cry", {{{"class", "AudioSource"}}})}),
               object("Shots", {}, {object("walk"), sit, object("walk_cam"), sit_cam}),
               {{"name", "Target"}},
               object("Cam",
                      {{{"class", "camera_follow"}, {"target", "/Target"}, {"offset", {1, 2, 3}}}}),
               teacher_with(walker)}}});
        // The walker has had one frame before a test places her.
        frames(1);
    }
    bool shown(const std::string& path) { return at(path).active(); }
};

// Both walkers in the loop below use these same field names, so one set serves them; the level 1
// intro names its fields differently and brings its own.
const M3Walkers::Json kSwap = {{"charwalkCam", "/Shots/walk_cam"},
                               {"charwalk", "/Shots/walk"},
                               {"charSitCam", "/Shots/sit_cam"},
                               {"charSit", "/Shots/sit"},
                               {"Crying", "/Sounds/cry"}};

TEST_F(M3Walkers, TheSwapsHideTheWalkingShotAndShowTheSeatedOneInTheFrameTheIndexIsReached) {
    struct Case {
        const char* cls;
        int index;
    };
    // The index at which each class swaps. Five waypoints keep both clear of the path's end, so
    // the swap cannot come from arriving at the last one.
    for (Case c : {Case{"M3l3_pathFollowerEnd", 2}, Case{"M3l4_pathFollowerEnd", 3}}) {
        load_walker(c.cls, 5, kSwap);
        // Stops one index short. For index 3 this reaches waypoints 0 and 1 and leaves the index
        // at 2, where nothing may have changed yet; the later reach(2) makes it 3.
        for (int i = 0; i < c.index - 1; ++i)
            reach(i);
        EXPECT_TRUE(shown("/Shots/walk") && shown("/Shots/walk_cam")) << c.cls;
        EXPECT_FALSE(shown("/Shots/sit") || shown("/Shots/sit_cam")) << c.cls;
        reach(c.index - 1);
        // The negated "or" demands that both objects are hidden, as the "and" below demands that
        // both are shown.
        EXPECT_FALSE(shown("/Shots/walk") || shown("/Shots/walk_cam")) << c.cls;
        EXPECT_TRUE(shown("/Shots/sit") && shown("/Shots/sit_cam")) << c.cls;
    }
    // Level 1's intro hides the follow camera it walks with.
    load_walker(
        "M3l1_pathFollowerStrt", 4,
        {{"sitCam", "/Shots/sit_cam"}, {"charwalk", "/Shots/walk"}, {"charSit", "/Shots/sit"}});
    reach(0);
    // The follow camera must still be on at index 1, so that hiding it belongs to index 2 alone.
    EXPECT_TRUE(shown("/Cam"));
    reach(1);
    EXPECT_FALSE(shown("/Cam") || shown("/Shots/walk"));
    EXPECT_TRUE(shown("/Shots/sit") && shown("/Shots/sit_cam"));
    EXPECT_TRUE(get<game::M3l1_pathFollowerStrt>("/Teacher").is_stop);
}

TEST_F(M3Walkers, TheLevel2FinalHurriesCriesAtIndex2AndLeavesHerCameraAlone) {
    // The scene data asks for index 3, yet she must start at 0: the loaded value does not carry
    // over into the walk. Both sound fields lead to the same source.
    load_walker("M3l2_pathFollowerEnd", 4,
                {{"crying", "/Sounds/cry"}, {"vomiting", "/Sounds/cry"}, {"currentPoint", 3}});
    auto& w = get<game::M3l2_pathFollowerEnd>("/Teacher");
    EXPECT_EQ(w.currentPoint, 0);
    EXPECT_FLOAT_EQ(w.reachDistance, 0.2f);
    EXPECT_FLOAT_EQ(get<engine::NavAgent>("/Teacher").speed, 1.5f);
    reach(0);
    reach(1);
    EXPECT_TRUE(w.is_stop);
    EXPECT_TRUE(get<engine::Animator>("/Teacher").get_bool("is_pick"));
    EXPECT_TRUE(get<engine::AudioSource>("/Sounds/cry").playing());
    seconds(2);
    // The camera was loaded with 1, 2, 3 and not with zeros, so even a write of a zero offset
    // would show here.
    EXPECT_EQ(get<game::camera_follow>("/Cam").offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(w.currentPoint, 2); // stopped: she goes no further
}

// The seated teachers' timers count from the swap that shows them, not from the scene's start.
struct SeatedTeacher : GameFixture {
    // The actor is loaded inside a hidden parent and shown 3 s later. A timer counted from the
    // load would then fire 3 s early and fail the tests' first checks.
    void load_seated(const Json& actor) {
        Json sit = object("Sit", {actor});
        sit["active"] = false;
        load({{"objects",
               {object("Burst", {{{"class", "ParticleSystem"}, {"play_on_awake", false}},
                                 {{"class", "AudioSource"}}}),
                object("Book", {}, {object("hand"), object("table")}),
                object("Spider", {}, {object("hand"), object("table")}), sit}}});
        // Hidden after the load and before time runs, so that only the teacher's timer can bring
        // the things into her hand.
        at("/Book/hand").set_active(false);
        at("/Spider/hand").set_active(false);
        seconds(3); // the cut scene has been running a while before she sits
        at("/Sit").set_active(true);
        // One frame with her visible, from which the tests count their seconds.
        frames(1);
    }
};

TEST_F(SeatedTeacher, TheCakeBurstsSevenSecondsAfterSheSits) {
    // Both fields point at one object that carries the particles and the sound. The particles do
    // not play on awake, so playing() is false until the timer starts them.
    load_seated({{"class", "m3l3CharSit"}, {"cakebomb", "/Burst"}, {"m_cakebomb", "/Burst"}});
    // The two checks fall at 6.99 s and 7.01 s.
    seconds(7 - 0.01);
    EXPECT_FALSE(get<engine::ParticleSystem>("/Burst").playing());
    seconds(0.02);
    EXPECT_TRUE(get<engine::ParticleSystem>("/Burst").playing());
    EXPECT_TRUE(get<engine::AudioSource>("/Burst").playing());
}

TEST_F(SeatedTeacher, SheHasHerBookAfter5Point3SecondsAndTheSpiderASecondLater) {
    load_seated({{"class", "m3l4CharSit"},
                 {"bookinHand", "/Book/hand"},
                 {"BookOnTable", "/Book/table"},
                 {"spiderinHand", "/Spider/hand"},
                 {"spiderOnTable", "/Spider/table"}});
    // The checks fall at 5.29 and 5.31 s for the book, then at 6.29 and 6.31 s for the spider.
    seconds(5.3 - 0.01);
    EXPECT_FALSE(at("/Book/hand").active());
    seconds(0.02);
    EXPECT_TRUE(at("/Book/hand").active());
    EXPECT_FALSE(at("/Book/table").active());
    EXPECT_FALSE(at("/Spider/hand").active());
    // The 0.02 s taken off makes up for the step above: 5.31 + 0.98 gives 6.29 s, again 0.01 s
    // before the change is due at 6.3 s.
    seconds(1 - 0.02);
    EXPECT_FALSE(at("/Spider/hand").active());
    seconds(0.02);
    EXPECT_TRUE(at("/Spider/hand").active());
    EXPECT_FALSE(at("/Spider/table").active());
}

} // namespace
