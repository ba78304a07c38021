#include "Probe.h"

#include "engine/core/Routine.h"

using namespace testing_support;
using engine::Routine;
using ::testing::ElementsAre;

namespace {

const char* kTwoProbes = R"({ "objects": [
    { "name": "a", "components": [ { "class": "Probe", "label": "a", "switch_on": "/b" } ] },
    { "name": "b", "active": false, "components": [ { "class": "Probe", "label": "b" } ] }
]})";

struct FrameLoop : EngineFixture {};

TEST_F(FrameLoop, AwakeAtLoadThenStartBeforeUpdateAndFixedStepsOnlyOnceStarted) {
    fps = 50; // one 0.02 s fixed step per frame
    load(kTwoProbes);
    frames(2);
    EXPECT_THAT(journal_of("a"),
                ElementsAre("awake@0", "start@1", "update@1", "fixed@2", "update@2"));
}

TEST_F(FrameLoop, ObjectActivatedInUpdateWakesAtOnceAndStartsNextFrame) {
    load(kTwoProbes);
    frames(3);
    EXPECT_THAT(journal_of("b"), ElementsAre("awake@1", "start@2", "update@2", "update@3"));
}

TEST_F(FrameLoop, DueCallsRunAfterEveryUpdateOfTheFrame) {
    load(kTwoProbes);
    frames(1);
    probe("/a").invoke("ping", 0.0);
    Probe::journal.clear();
    frames(1);
    EXPECT_THAT(Probe::journal, ElementsAre("b:start@2", "a:update@2", "b:update@2", "a:ping@2"));
}

TEST_F(FrameLoop, PauseAndResumeReachEveryLiveBehaviourOncePerChange) {
    load(kTwoProbes);
    engine_->set_application_paused(false); // no change: nobody is told
    engine_->set_application_paused(true);
    engine_->set_application_paused(true);
    engine_->set_application_paused(false);
    // b is inactive until a's first update switches it on.
    EXPECT_THAT(Probe::journal, ElementsAre("a:awake@0", "a:pause@0", "a:resume@0"));
}

} // namespace
