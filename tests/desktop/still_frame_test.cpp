// A still panel sleeps instead of drawing, and wakes in time for the game's next due call.
#include "DesktopFixture.h"
#include "app/desktop/window/StillFrame.h"

#include <cmath>

namespace desktop_testing {
namespace {

using desktop::StillFrame;
using desktop::StillState;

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

StillState with(void (*change)(StillState&)) {
    StillState s = still();
    change(s);
    return s;
}

class StillWait : public ::testing::TestWithParam<WaitCase> {};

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

struct StillFrameTest : DesktopFixture {};

// The loop as the window runs it on a still panel: each frame as long as the sleep before it.
TEST_F(StillFrameTest, ADelayedCallArrivesOnTimeThroughTheSleeps) {
    load(R"({"objects": [{"name": "Board", "components": [{"class": "Switchboard"}]}]})");
    frames(1);
    const double start = engine::ticks_to_seconds(engine_->time().now());
    at("/Board").get<Switchboard>()->act_in(0.7);
    int woken = 0;
    while (Switchboard::calls.empty() && woken < 1000) {
        StillState s = still();
        s.due_in = StillFrame::due_in(*engine_);
        const double wait = StillFrame::wait(s);
        ASSERT_GT(wait, 0);
        ASSERT_LE(wait, StillFrame::kLongest);
        engine_->run_frame(engine::seconds_to_ticks(wait));
        ++woken;
    }
    const double at_time = engine::ticks_to_seconds(engine_->time().now()) - start;
    EXPECT_GE(at_time, 0.7);
    EXPECT_LT(at_time, 0.7 + 0.003);            // a player sees no lateness
    EXPECT_LE(woken, 4);                        // slept, not ticked at 60 Hz
    EXPECT_LT(StillFrame::due_in(*engine_), 0); // nothing left waiting
}

TEST_F(StillFrameTest, TheMainMenuIsStillOnceLoadedAndPlayIsNot) {
    use_game_scenes();
    engine_->load_scene_now("main_menu");
    frames(6 * 60 + 10); // after its loading panel
    EXPECT_FALSE(StillFrame::moving(*engine_));
    engine_->load_scene_now("game_play");
    frames(2);
    EXPECT_TRUE(StillFrame::moving(*engine_)); // its 3D view is drawn every frame
}

} // namespace
} // namespace desktop_testing
