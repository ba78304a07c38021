/*
 * Checks calls made by name after a delay and coroutine routines, both started on a probe and
 * timed by scaled game time, plus the cap on a single frame's time. Tests load a scene, run a
 * frame so the probe has started, queue work, run more frames and read frame numbers from the
 * journal. Unless a test sets `fps`, a frame is 2 ms, so 0.01 s is five frames. The two kinds
 * differ when their object is deactivated: a delayed call still runs, a routine is dropped.
 */
#include "Probe.h"

#include "engine/core/Routine.h"

#include <stdexcept>

using namespace testing_support;
using engine::Routine;

namespace {

const char* kOneProbe = R"({ "objects": [
    { "name": "a", "components": [ { "class": "Probe", "label": "a" } ] }
]})";

struct DelayedCalls : EngineFixture {
    // Finds the first entry whose whole name is `what`: the `@` in the prefix keeps `step1` from
    // matching `step10`. For `ping@31` it parses from position 5 and returns 31; -1 means there is
    // no such entry.
    int frame_of_first(const std::string& label, const std::string& what) {
        for (auto& line : journal_of(label))
            if (line.rfind(what + "@", 0) == 0) return std::stoi(line.substr(what.size() + 1));
        return -1;
    }
};

TEST_F(DelayedCalls, RunOnTheFrameTheirDelayIsReachedExactly) {
    load(kOneProbe);
    frames(1);
    probe("/a").invoke("ping", 0.06); // 30 frames of 2 ms
    frames(29);
    EXPECT_EQ(frame_of_first("a", "ping"), -1);
    frames(1);
    EXPECT_EQ(frame_of_first("a", "ping"), 31);
}

TEST_F(DelayedCalls, SurviveDeactivationOfTheirObject) {
    load(kOneProbe);
    frames(1);
    probe("/a").invoke("ping", 0.01);
    engine_->scene().at_path("/a")->set_active(false);
    frames(10);
    EXPECT_NE(frame_of_first("a", "ping"), -1);
}

TEST_F(DelayedCalls, AreDroppedWhenTheSceneUnloads) {
    load(kOneProbe);
    frames(1);
    probe("/a").invoke("ping", 0.01);
    load(kOneProbe, "other");
    frames(10);
    EXPECT_EQ(frame_of_first("a", "ping"), -1);
    EXPECT_EQ(engine_->scheduler().pending_calls(), 0u);
}

TEST_F(DelayedCalls, NamingAnUnknownOperationIsAnErrorThatNamesIt) {
    load(kOneProbe);
    try {
        // The name is checked as the call is made, so the error comes at once and not a second
        // later.
        probe("/a").invoke("pnig", 1.0);
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Probe"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("\"pnig\""));
    }
}

struct Routines : DelayedCalls {
    // Takes the probe by reference, and the coroutine keeps that reference across its waits, so
    // the probe has to outlive the routine.
    static Routine steps(Probe& p) {
        p.note("step0");
        co_await engine::wait(0.01);
        p.note("step1");
        co_await engine::next_frame();
        p.note("step2");
    }
};

TEST_F(Routines, RunToTheFirstWaitAtOnceThenResumeAfterIt) {
    load(kOneProbe);
    frames(1);
    Probe& a = probe("/a");
    a.start_routine(steps(a));
    EXPECT_EQ(frame_of_first("a", "step0"), 1);
    frames(6);
    EXPECT_EQ(frame_of_first("a", "step1"), 6); // 0.01 s = 5 frames
    EXPECT_EQ(frame_of_first("a", "step2"), 7);
    EXPECT_EQ(engine_->scheduler().running_routines(), 0u);
}

TEST_F(Routines, StopForGoodWhenTheirObjectIsDeactivated) {
    load(kOneProbe);
    frames(1);
    Probe& a = probe("/a");
    a.start_routine(steps(a));
    engine_->scene().at_path("/a")->set_active(false);
    engine_->scene().at_path("/a")->set_active(true);
    frames(10);
    EXPECT_EQ(frame_of_first("a", "step1"), -1);
    EXPECT_EQ(engine_->scheduler().running_routines(), 0u);
}

TEST_F(Routines, StopWhenTheirParentIsDeactivated) {
    load(R"({ "objects": [ { "name": "p", "children": [
        { "name": "a", "components": [ { "class": "Probe", "label": "a" } ] } ] } ]})");
    frames(1);
    Probe& a = probe("/p/a");
    a.start_routine(steps(a));
    engine_->scene().at_path("/p")->set_active(false);
    EXPECT_EQ(engine_->scheduler().running_routines(), 0u);
}

TEST_F(DelayedCalls, ATimeScaleOfAMillionthSlowsCallsRoutinesAndFixedSteps) {
    fps = 50;
    load(kOneProbe);
    frames(1);
    Probe& a = probe("/a");
    a.invoke("ping", 0.5);
    a.start_routine(Routines::steps(a));
    engine_->time().set_scale(0.000001);
    Probe::journal.clear();
    frames(50 * 60); // a minute of device time is 60 microseconds of game time
    EXPECT_EQ(frame_of_first("a", "ping"), -1);
    EXPECT_EQ(frame_of_first("a", "step1"), -1);
    EXPECT_EQ(frame_of_first("a", "fixed"), -1);
    // Each frame adds 20,000 * 0.000001 = 0.02 microseconds. Rounded to whole microseconds frame
    // by frame that would be nothing, so the fractions must add up: 3,000 frames make 60, on top
    // of the 20,000 from the first frame.
    EXPECT_NEAR(static_cast<double>(engine_->time().now()), 20'000 + 60, 1);

    engine_->time().set_scale(1);
    frames(26);
    EXPECT_NE(frame_of_first("a", "ping"), -1);
    EXPECT_NE(frame_of_first("a", "step2"), -1);
}

TEST(Time, AFrameNeverCountsMoreThanAThirdOfASecond) {
    engine::Time t;
    t.advance(5 * engine::kTicksPerSecond);
    EXPECT_EQ(t.unscaled_now(), engine::kMaxFrameTime);
    int steps = 0;
    while (t.take_fixed_step())
        ++steps;
    EXPECT_EQ(steps, 16); // 0.333 s holds sixteen whole steps of 0.02 s
}

} // namespace
