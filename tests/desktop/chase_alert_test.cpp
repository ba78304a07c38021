// The teacher's attention as the window reads it: a walker class's chase flag, its head,
// and the caught scene.
#include "DesktopFixture.h"
#include "app/desktop/pages/ChaseAlert.h"
#include "app/desktop/pages/ChaseAlertView.h"
#include "engine/core/Reflection.h"
#include "game/GameClasses.h"

namespace desktop_testing {
namespace {

using desktop::ChaseAlert;

// Stands in for a patrol walker: a class-level chase flag like the game's.
class Watcher : public engine::Behaviour {
    ENGINE_CLASS(Watcher)
public:
    // One flag for the whole class: once set, it is true for the inactive walker in the scene as
    // well.
    static bool is_player_detected;
    static void bind(engine::ClassBuilder<Watcher>& c) {
        c.static_field("is_player_detected", &Watcher::is_player_detected);
    }
};
bool Watcher::is_player_detected = false;

// The capsule is 1.7 tall and centred 0.85 above its object, so she stands with her feet at y = 3
// and her top at 4.7.
const char* kScene = R"({"objects": [
  {"name": "her", "position": [2, 3, 4], "components": [
    {"class": "Shape", "mesh": "capsule", "size": [0.5, 1.7, 0.5], "center": [0, 0.85, 0]},
    {"class": "Watcher"}]},
  {"name": "asleep", "active": false, "components": [{"class": "Watcher"}]},
  {"name": "hidden", "components": [{"class": "Shape"}]},
  {"name": "caught", "active": false, "components": [
    {"class": "char_caught", "m2l3TeacherWalk": "/hidden", "delay": 30}]}
]})";

struct ChaseAlertTest : DesktopFixture {
    void SetUp() override {
        DesktopFixture::SetUp();
        game::register_game_classes();
        // The class registry outlives a test, so the class is added only the first time. This has
        // to come before load, as the scene names Watcher.
        if (!engine::classes().find("Watcher")) engine::classes().add<Watcher>();
        // Being static, the flag would otherwise carry over from one test to the next.
        Watcher::is_player_detected = false;
        load(kScene);
    }
    void TearDown() override { Watcher::is_player_detected = false; }
};

TEST_F(ChaseAlertTest, TheFlagOfALiveWalkerPutsASignOverItsHead) {
    EXPECT_FALSE(ChaseAlert::of(engine_->scene()).chasing());
    EXPECT_EQ(desktop::ChaseAlertView::edge_strength(ChaseAlert::of(engine_->scene()), 0), 0);
    Watcher::is_player_detected = true;
    const ChaseAlert a = ChaseAlert::of(engine_->scene());
    ASSERT_EQ(a.heads.size(), 1u) << "the inactive walker is not chasing";
    // The object's height, plus the shape's top at 0.85 + 1.7 / 2 = 1.7, plus a gap of 0.35 for
    // the sign: 5.05.
    EXPECT_NEAR(a.heads[0].y, 3 + 1.7f + 0.35f, 1e-4f);
    EXPECT_NEAR(a.heads[0].x, 2, 1e-5f);
    EXPECT_FALSE(a.caught);
    // The edge pulses but never goes out while she chases.
    for (double t = 0; t < 2; t += 0.05)
        EXPECT_GT(desktop::ChaseAlertView::edge_strength(a, t), 0.3f) << t;
}

TEST_F(ChaseAlertTest, TheCaughtSceneIsShownOnceLive) {
    EXPECT_FALSE(ChaseAlert::of(engine_->scene()).caught);
    at("/caught").set_active(true);
    // Runs one frame so the newly activated object is live before the alert is read.
    frames(1);
    const ChaseAlert a = ChaseAlert::of(engine_->scene());
    EXPECT_TRUE(a.caught);
    // The chase flag is still false here, so this strength comes from the caught scene alone.
    EXPECT_GT(desktop::ChaseAlertView::edge_strength(a, 0), 0.5f);
}

} // namespace
} // namespace desktop_testing
