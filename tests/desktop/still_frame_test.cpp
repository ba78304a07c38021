// A still panel sleeps instead of drawing, and wakes in time for the game's next due call.
#include "DesktopFixture.h"
#include "app/desktop/window/StillFrame.h"
#include "app/desktop/window/StillView.h"
#include "app/desktop/window/ViewSignature.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"
#include "game/profile/ProfileKeys.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace desktop_testing {
namespace {

using desktop::StillFrame;
using desktop::StillState;

// The baseline for the waits tested below: free_running and same_picture both have to be set
// before a sleep is allowed, and each case then disturbs one thing. Left at their defaults, the
// other fields mean no input, no video, nothing moving and no call waiting.
StillState still() {
    StillState s;
    s.free_running = true;
    s.same_picture = true;
    return s;
}

struct WaitCase {
    const char* what;
    StillState state;
    double wait;
};

// Takes a plain function pointer, which the captureless lambdas in the table convert to. It
// changes a fresh copy of the still state, so a case's wait is put down to the single field it
// sets.
StillState with(void (*change)(StillState&)) {
    StillState s = still();
    change(s);
    return s;
}

// GoogleTest finds this by argument-dependent lookup and names a failing case by its words instead
// of dumping the struct's bytes.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.what;
}

class StillWait : public ::testing::TestWithParam<WaitCase> {};

// The wait is in seconds. Anything that needs a frame gives 0; otherwise the wait is the time to
// the next call plus a millisecond, capped at kLongest. So 0.05 becomes 0.051 and 5 becomes
// kLongest, while a call due now gives exactly 0, without the extra millisecond. A NaN due time
// counts as no call at all and must not reach the sleep.
TEST_P(StillWait, SleepsOnlyWhenNothingChanges) {
    EXPECT_NEAR(StillFrame::wait(GetParam().state), GetParam().wait, 1e-9) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    States, StillWait,
    ::testing::Values(
        WaitCase{"nothing waits", still(), StillFrame::kLongest},
        WaitCase{"a call due soon", with([](StillState& s) { s.due_in = 0.05; }), 0.051},
        WaitCase{"a call due later", with([](StillState& s) { s.due_in = 5; }),
                 StillFrame::kLongest},
        WaitCase{"a call due now", with([](StillState& s) { s.due_in = 0; }), 0},
        WaitCase{"no due time", with([](StillState& s) { s.due_in = std::nan(""); }),
                 StillFrame::kLongest},
        WaitCase{"the picture changed", with([](StillState& s) { s.same_picture = false; }), 0},
        WaitCase{"an event", with([](StillState& s) { s.events = true; }), 0},
        WaitCase{"a key held", with([](StillState& s) { s.held = true; }), 0},
        WaitCase{"a video playing", with([](StillState& s) { s.video = true; }), 0},
        WaitCase{"something moving", with([](StillState& s) { s.moving = true; }), 0},
        WaitCase{"a scripted run", with([](StillState& s) { s.free_running = false; }), 0}));

// Adds nothing to the fixture; it gives these tests a suite name of their own and a base for
// PausedLevel.
struct StillFrameTest : DesktopFixture {};

// The loop as the window runs it on a still panel: each frame as long as the sleep before it.
TEST_F(StillFrameTest, ADelayedCallArrivesOnTimeThroughTheSleeps) {
    load(R"({"objects": [{"name": "Board", "components": [{"class": "Switchboard"}]}]})");
    frames(1);
    const double start = engine::ticks_to_seconds(engine_->time().now());
    at("/Board").get<Switchboard>()->act_in(0.7);
    // The count bounds the loop should the call never arrive. Switchboard::calls is static, so it
    // has to be empty on entry: a leftover entry would end the loop before its first frame and
    // fail the check on the time below.
    int woken = 0;
    while (Switchboard::calls.empty() && woken < 1000) {
        StillState s = still();
        // Asked afresh on each turn, because the frame just run has used up part of the 0.7
        // seconds.
        s.due_in = StillFrame::due_in(*engine_);
        const double wait = StillFrame::wait(s);
        // A wait of 0 would run a frame of no ticks, and the call would come no nearer on any
        // later turn.
        ASSERT_GT(wait, 0);
        ASSERT_LE(wait, StillFrame::kLongest);
        engine_->run_frame(engine::seconds_to_ticks(wait));
        ++woken;
    }
    const double at_time = engine::ticks_to_seconds(engine_->time().now()) - start;
    // Never early, and late only by the millisecond added to the last wait plus tick rounding,
    // which the 3 ms below leave room for.
    EXPECT_GE(at_time, 0.7);
    EXPECT_LT(at_time, 0.7 + 0.003);            // a player sees no lateness
    EXPECT_LE(woken, 4);                        // slept, not ticked at 60 Hz
    EXPECT_LT(StillFrame::due_in(*engine_), 0); // nothing left waiting
}

// One frame's two clocks: the game's advance in ticks, which can be negative, and the real time in
// seconds.
struct TimeCase {
    const char* what;
    engine::Ticks game;
    double real;
    bool runs;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.what;
}

class TimeRuns : public ::testing::TestWithParam<TimeCase> {};

// Time counts as running by its rate against the real time, not merely by being above zero: a
// tenth of normal speed runs, while a single tick does not, whether it took a sixtieth or a
// quarter of a second.
TEST_P(TimeRuns, OnlyAGameTimeOfItsOwnRuns) {
    EXPECT_EQ(StillFrame::time_runs(GetParam().game, GetParam().real), GetParam().runs)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TimeRuns,
    ::testing::Values(TimeCase{"play", engine::kTicksPerSecond / 60, 1.0 / 60, true},
                      TimeCase{"hurried", 8 * engine::kTicksPerSecond / 60, 1.0 / 60, true},
                      TimeCase{"a slow motion", engine::kTicksPerSecond / 600, 1.0 / 60, true},
                      TimeCase{"the pause panel's creep", 1, 1.0 / 60, false},
                      TimeCase{"the creep through a sleep", 1, 0.25, false},
                      TimeCase{"shopping: no time at all", 0, 0, false},
                      TimeCase{"held still", 0, 1.0 / 60, false},
                      TimeCase{"a scene's time back at 0", -5000, 1.0 / 60, false}));

// The hint shop's frames pass no time: a call due in its frozen time never comes, and the
// window sleeps its longest instead of waking again and again for it.
TEST_F(StillFrameTest, FramesOfNoTimeWaitForNothing) {
    load(R"({"objects": [{"name": "Board", "components": [{"class": "Switchboard"}]}]})");
    frames(1);
    at("/Board").get<Switchboard>()->act_in(0.05);
    StillState s = still();
    // The false says that the game's time is not running, so the call 0.05 seconds away is left
    // out and the wait comes to kLongest. Asked without it further down, the same engine still
    // reports the 0.05.
    s.due_in = StillFrame::due_in(*engine_, false);
    for (int i = 0; i < 20; ++i)
        engine_->run_frame(0);
    EXPECT_EQ(StillFrame::wait(s), StillFrame::kLongest);
    EXPECT_NEAR(StillFrame::due_in(*engine_), 0.05, 1e-6) << "still waiting, in game time";
    EXPECT_TRUE(Switchboard::calls.empty());
}

TEST_F(StillFrameTest, TheMainMenuIsStillOnceLoadedAndPlayIsNot) {
    use_game_scenes();
    engine_->load_scene_now("main_menu");
    frames(6 * 60 + 10); // after its loading panel
    // The second argument says whether the game's time runs. Even with true the menu is still,
    // whereas the level below moves with true and not with false.
    EXPECT_FALSE(StillFrame::moving(*engine_, true));
    engine_->load_scene_now("game_play");
    frames(2);
    EXPECT_TRUE(StillFrame::moving(*engine_, true)); // its 3D view while the game's time runs
    EXPECT_FALSE(StillFrame::moving(*engine_, false));
}

// A small view: a camera, a shape, a figure's animator, an effect and a hidden box.
constexpr const char* kView = R"({"objects": [
    {"name": "Eye", "position": [0, 1.5, -5], "components": [{"class": "Camera"}]},
    {"name": "Box", "position": [0, 0.5, 0], "components": [{"class": "Shape"}]},
    {"name": "Figure", "components": [{"class": "Shape", "mesh": "capsule"},
                                      {"class": "Animator"}]},
    {"name": "Sparks", "components": [{"class": "ParticleSystem", "play_on_awake": false}]},
    {"name": "Hidden", "active": false, "components": [{"class": "Shape"}]}]})";

// One change made to the loaded view, and whether the signature has to stay equal after it. A
// false "same" means the window must draw again.
struct ViewCase {
    const char* what;
    void (*change)(engine::Engine&);
    bool same;
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.what;
}

struct ViewChange : DesktopFixture, ::testing::WithParamInterface<ViewCase> {};

// The path must exist in the scene, since the result is dereferenced at once. Inactive objects are
// found too, which the case that shows /Hidden relies on.
engine::SceneObject& named(engine::Engine& e, const char* path) {
    return *e.scene().at_path(path);
}

TEST_P(ViewChange, TheSignatureTellsWhatTheViewShows) {
    load(kView);
    frames(2);
    const glm::ivec2 viewport{1280, 720};
    // Taken twice with nothing in between: if asking altered the signature or it varied by itself,
    // the comparison after the change would prove nothing.
    const std::uint64_t before = desktop::ViewSignature::of(*engine_, viewport);
    EXPECT_EQ(desktop::ViewSignature::of(*engine_, viewport), before) << "asked twice";
    GetParam().change(*engine_);
    EXPECT_EQ(desktop::ViewSignature::of(*engine_, viewport) == before, GetParam().same)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ViewChange,
    ::testing::Values(
        ViewCase{"nothing", [](engine::Engine&) {}, true},
        ViewCase{"a frame of no time", [](engine::Engine& e) { e.run_frame(0); }, true},
        ViewCase{"moved and back",
                 [](engine::Engine& e) {
                     auto& box = named(e, "/Box");
                     const glm::vec3 at = box.local_position();
                     box.set_local_position(at + glm::vec3(1, 0, 0));
                     // Puts back the saved value itself rather than subtracting the step, so no
                     // rounding is left over. The signature must follow the resulting position,
                     // not the fact that a setter was called.
                     box.set_local_position(at);
                 },
                 true},
        ViewCase{"a frame of play", [](engine::Engine& e) { e.run_frame(16667); }, false},
        ViewCase{"the camera turned",
                 [](engine::Engine& e) {
                     // A turn of 0.01 radians, a little over half a degree, already has to show in
                     // the signature.
                     named(e, "/Eye").set_local_rotation(glm::angleAxis(0.01f, glm::vec3(0, 1, 0)));
                 },
                 false},
        ViewCase{"the camera's field of view",
                 [](engine::Engine& e) { named(e, "/Eye").get<engine::Camera>()->fov = 50; },
                 false},
        ViewCase{"a box moved a millimetre",
                 [](engine::Engine& e) {
                     // Only x differs from the loaded position, by 0.001, so positions may not be
                     // rounded so coarsely that this step is lost.
                     named(e, "/Box").set_local_position({0.001f, 0.5f, 0});
                 },
                 false},
        ViewCase{"a box hidden", [](engine::Engine& e) { named(e, "/Box").set_active(false); },
                 false},
        ViewCase{"a box shown", [](engine::Engine& e) { named(e, "/Hidden").set_active(true); },
                 false},
        ViewCase{"a colour",
                 [](engine::Engine& e) {
                     named(e, "/Box").get<engine::Shape>()->colour = {1, 0, 0, 1};
                 },
                 false},
        ViewCase{"a pose's flag",
                 [](engine::Engine& e) {
                     // No frame runs after the flag is set, so the signature has to take in the
                     // flag itself and not wait for the pose to move.
                     named(e, "/Figure").get<engine::Animator>()->set_bool("is_walk", true);
                 },
                 false},
        ViewCase{
            "an effect played",
            [](engine::Engine& e) { named(e, "/Sparks").get<engine::ParticleSystem>()->play(); },
            false},
        ViewCase{"another scene",
                 [](engine::Engine& e) {
                     // The new scene comes from the same text, yet it has to count as another
                     // picture.
                     e.adopt_scene(engine::load_scene_text(e, kView, "test.json", "test"));
                 },
                 false}));

TEST_F(StillFrameTest, AnotherViewportIsAnotherPicture) {
    load(kView);
    EXPECT_NE(desktop::ViewSignature::of(*engine_, {1280, 720}),
              desktop::ViewSignature::of(*engine_, {1024, 768}));
}

// Paused, the game's time creeps on at a millionth: minutes of sleeps leave the view as it was.
TEST_F(StillFrameTest, ThePausedGamesCreepLeavesTheViewStill) {
    load(kView);
    // The walk and the effect are started first so that the view holds things driven by time; with
    // neither running, an unchanged signature would say little about the creep.
    named(*engine_, "/Figure").get<engine::Animator>()->set_bool("is_walk", true);
    named(*engine_, "/Sparks").get<engine::ParticleSystem>()->play();
    frames(2);
    const std::uint64_t before = desktop::ViewSignature::of(*engine_, {1280, 720});
    engine_->time().set_scale(0.000001);
    // 1200 frames of a quarter second make 300 real seconds, which at a scale of 0.000001 are only
    // 0.0003 seconds of game time. The signature must be exactly equal after that, although one
    // ordinary frame of play changes it.
    for (int i = 0; i < 4 * 60 * 5; ++i) // five minutes of quarter-second sleeps
        engine_->run_frame(engine::kTicksPerSecond / 4);
    EXPECT_EQ(desktop::ViewSignature::of(*engine_, {1280, 720}), before);
}

// The window's frames over level 1, as DesktopApp takes them: drawn while it plays; paused,
// drawn until the picture settles, then not; drawn again for a changed overlay (the pointer
// over a button), a thing shown while paused, and on resuming.
struct PausedLevel : StillFrameTest {
    // Remembers the last picture from frame to frame, so one instance has to see a test's whole
    // run of frames in order.
    desktop::StillView still;
    // Stands for the state of what is drawn over the view. Only a change of value matters, so the
    // tests raise it by one to force a draw.
    std::uint64_t overlays = 1;
    static constexpr glm::ivec2 kViewport{1280, 720};

    // Looks a component up by its registered class name and returns the first one in the scene. It
    // throws because GoogleTest's ASSERT macros work only in functions returning void.
    engine::Component& of(const char* cls) {
        const engine::ClassInfo* info = engine::classes().find(cls);
        if (!info) throw std::runtime_error(cls);
        const auto found = engine_->scene().components_of(*info);
        if (found.empty()) throw std::runtime_error(cls);
        return *found.front();
    }
    // Runs a registered operation by name on the first component of the class; the operation must
    // exist, as the lookup's result is used unchecked.
    void call(const char* cls, const char* op) {
        engine::Component& c = of(cls);
        c.class_info().operation(op)->call(c, 0);
    }
    // One turn of the window's loop at 60 Hz: whether it drew.
    bool frame(engine::Ticks dt = engine::kTicksPerSecond / 60) {
        // The engine runs first, so that view_due judges the state this frame left behind. Its
        // answer then goes to frame_due with the overlays, since either one can call for a draw.
        engine_->run_frame(dt);
        const bool view = still.view_due(*engine_, kViewport, engine::ticks_to_seconds(dt));
        return still.frame_due(overlays, view);
    }
    int drawn(int n) {
        int d = 0;
        for (int i = 0; i < n; ++i)
            d += frame();
        return d;
    }
    // Leaves level 1 in play. The profile is set before the scene loads, and the wait for the OK
    // button gives up after 600 frames, so a level that never offers it fails here instead of
    // hanging.
    void play_level_one() {
        use_game_scenes();
        engine_->profile().set_int(game::keys::SelectMode, 1);
        engine_->profile().set_int(game::keys::SelectLevel, 1);
        engine_->load_scene_now("game_play");
        const engine::Component& level = of("level_handeling");
        const auto ok = level.class_info().field("ok_btn")->get_objects(&level);
        ASSERT_EQ(ok.size(), 1u);
        for (int i = 0; i < 10 * 60 && !ok.front()->active(); ++i)
            frames(1);
        ASSERT_TRUE(ok.front()->active());
        call("playUI", "press_ok");
        frames(1);
        call("level_handeling", "ShowPlayer");
        frames(5);
    }
};

TEST_F(PausedLevel, SettlesThenDrawsOnlyWhatChanges) {
    play_level_one();
    EXPECT_EQ(drawn(30), 30) << "in play, every frame";
    call("playUI", "pause");
    // The overlays' value has not changed, so this draw has to come from the view.
    EXPECT_TRUE(frame()) << "the panel comes up";
    // Up to two of these ten frames may still draw while the picture settles; after them the next
    // sixty allow none.
    EXPECT_LE(drawn(10), 2) << "settled";
    EXPECT_EQ(drawn(60), 0) << "a still pause panel";
    EXPECT_FALSE(frame(engine::kTicksPerSecond / 4)) << "nor after a sleep";
    // The pause leaves time creeping on, and that must not be reported as time that ran.
    EXPECT_FALSE(still.time_ran());

    ++overlays; // the pointer over Resume
    EXPECT_TRUE(frame());
    // The raised value was remembered by the draw before, so one change costs one frame.
    EXPECT_FALSE(frame());

    // The view turned while paused (by a key, a behaviour): drawn once, then still again.
    engine::SceneObject& eye = engine::Camera::active(engine_->scene())->object();
    eye.set_local_rotation(eye.local_rotation() * glm::angleAxis(0.01f, glm::vec3(0, 1, 0)));
    EXPECT_TRUE(frame());
    EXPECT_EQ(drawn(10), 0);

    // Drops the remembered picture: the next frame draws although nothing in the scene or the
    // overlays has changed.
    still.forget(); // uncovered
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());

    call("playUI", "resume");
    EXPECT_EQ(drawn(30), 30) << "playing again";
    EXPECT_TRUE(still.time_ran());
}

// Shopping, the level's frames pass no time; a cut scene held still runs none at all.
TEST_F(PausedLevel, FramesOfNoTimeAndNoFramesAreNotDrawn) {
    play_level_one();
    // Lets the view see frames of play first, so the loop below starts from a moving picture and
    // may draw once as it comes to rest.
    drawn(5);
    int shop = 0;
    for (int i = 0; i < 30; ++i)
        shop += frame(0);
    EXPECT_LE(shop, 1);
    int held = 0;
    for (int i = 0; i < 30; ++i) {
        // The engine is not run here, so real time passes while the game's stands still. The
        // picture already settled in the loop above, hence not even one draw is allowed.
        const bool view = still.view_due(*engine_, kViewport, 1.0 / 60);
        held += still.frame_due(overlays, view);
    }
    EXPECT_EQ(held, 0);
}

} // namespace
} // namespace desktop_testing
