/*
 * Pins down the order in which the frame loop calls behaviours, by comparing journal entries of
 * the form `event@frame`. Behaviours of an active object wake at load, frame 0; within a frame,
 * waiting starts run first, then updates, then calls that are due, and a fixed step comes before
 * that frame's update. At the default 2 ms a few frames do not add up to a 0.02 s fixed step, so
 * tests that want `fixed` entries set `fps` to 50.
 */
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

// Takes its update and fixed update from Probe: the frame loop must not pass it over.
class Heir : public Probe {
    ENGINE_CLASS(Heir)
public:
    // `label` is inherited, so `&Heir::label` is a pointer to a member of a base class, not of
    // Heir; the field type is spelled out here, unlike in Spawner below.
    static void bind(engine::ClassBuilder<Heir>& c) { c.field<std::string>("label", &Heir::label); }
};

// Copies `original` under itself as it starts.
class Spawner : public engine::Behaviour {
    ENGINE_CLASS(Spawner)
public:
    static void bind(engine::ClassBuilder<Spawner>& c) { c.field("original", &Spawner::original); }
    void start() override { object().scene().instantiate(*original, &object(), "copy"); }
    engine::SceneObject* original = nullptr;
};

struct FrameLoop : EngineFixture {
    static void SetUpTestSuite() {
        EngineFixture::SetUpTestSuite();
        // The registry may already hold both classes when the suite is set up again in the same
        // process. They are added together, so finding Heir answers for both.
        if (engine::classes().find("Heir")) return;
        engine::classes().add<Heir>();
        engine::classes().add<Spawner>();
    }
};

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

TEST_F(FrameLoop, AnUpdateTakenFromTheBaseClassRuns) {
    fps = 50;
    load(
        R"({ "objects": [ { "name": "h", "components": [ { "class": "Heir", "label": "h" } ] } ]})");
    frames(2);
    EXPECT_THAT(journal_of("h"),
                ElementsAre("awake@0", "start@1", "update@1", "fixed@2", "update@2"));
}

TEST_F(FrameLoop, ABehaviourSwitchedOnLaterStartsInTheNextFrame) {
    load(R"({ "objects": [
        { "name": "late", "components": [ { "class": "Probe", "label": "late", "enabled": false } ] }
    ]})");
    frames(3);
    probe("/late").set_enabled(true);
    frames(1);
    EXPECT_THAT(journal_of("late"), ElementsAre("awake@0", "start@4", "update@4"));
}

TEST_F(FrameLoop, BehavioursAddedByAStartStartInTheSamePass) {
    load(R"({ "objects": [
        { "name": "shelf", "active": false,
          "children": [ { "name": "item", "components": [ { "class": "Probe", "label": "item" } ] } ] },
        { "name": "maker", "components": [ { "class": "Spawner", "original": "/shelf/item" } ] }
    ]})");
    // The copy hangs under the active maker, so it wakes at once. The template has the same label
    // but stays inactive under the shelf and logs nothing.
    frames(2);
    EXPECT_THAT(journal_of("item"), ElementsAre("awake@1", "start@1", "update@1", "update@2"));
}

TEST_F(FrameLoop, DueCallsRunAfterEveryUpdateOfTheFrame) {
    load(kTwoProbes);
    frames(1);
    probe("/a").invoke("ping", 0.0);
    // Cleared so that the list below holds frame 2 alone. The shared journal shows the order
    // between probes: `a` asked for the call, yet it waits until `b` has updated.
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
