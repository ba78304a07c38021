// Deferred work dies with its owner: routines that switch off their own object, video
// results for a scene that has gone, class-level references into an old scene, and the
// name of a deferred load. Run under the asan preset, each of these once read freed memory.
#include "Probe.h"

#include "engine/core/Routine.h"
#include "engine/platform/RewardedVideoGate.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>

using namespace testing_support;
using engine::Routine;

namespace {

// A scenes folder of its own, gone with the test.
struct ScenesDir {
    std::filesystem::path path;
    explicit ScenesDir(std::initializer_list<std::pair<std::string, std::string>> files) {
        char tmpl[] = "/tmp/prankhouse-lifetimes-XXXXXX";
        path = mkdtemp(tmpl);
        for (auto& [name, text] : files)
            std::ofstream(path / (name + ".json")) << text;
    }
    ~ScenesDir() { std::filesystem::remove_all(path); }
};

const char* kOneProbe = R"({ "objects": [
    { "name": "a", "components": [ { "class": "Probe", "label": "a" } ] }
]})";

struct Lifetimes : EngineFixture {
    void use_scenes(const ScenesDir& dir) {
        engine::EngineConfig config;
        config.scenes_dir = dir.path.string();
        engine_ = std::make_unique<engine::Engine>(std::move(config));
    }
    bool noted(const std::string& label, const std::string& what) const {
        for (const auto& line : journal_of(label))
            if (line.rfind(what + "@", 0) == 0) return true;
        return false;
    }
};

// Switches its own object off after `waits` of its waits, then goes on to its next wait.
Routine switches_itself_off(Probe& p, int waits, bool frame_waits) {
    for (int i = 0; i < waits; ++i) {
        if (frame_waits)
            co_await engine::next_frame();
        else
            co_await engine::wait(0.01);
    }
    p.note("off");
    p.object().set_active(false);
    p.note("still running");
    co_await engine::wait(0.01);
    p.note("resumed");
}

struct SelfStop {
    const char* when;
    int waits;
    bool frame_waits;
};

struct RoutineStopsItself : Lifetimes, ::testing::WithParamInterface<SelfStop> {};

TEST_P(RoutineStopsItself, FinishesItsStepThenIsGoneForGood) {
    const SelfStop& c = GetParam();
    load(kOneProbe);
    frames(1);
    Probe& a = probe("/a");
    a.start_routine(switches_itself_off(a, c.waits, c.frame_waits));
    frames(20);
    EXPECT_TRUE(noted("a", "off"));
    EXPECT_TRUE(noted("a", "still running")) << "the step that switched it off runs to its wait";
    EXPECT_FALSE(noted("a", "resumed"));
    EXPECT_EQ(engine_->scheduler().running_routines(), 0u);
    EXPECT_EQ(engine_->scheduler().pending_calls(), 0u);

    // Switched on again, it can run a new routine; the old one stays gone.
    engine_->scene().at_path("/a")->set_active(true);
    a.start_routine(switches_itself_off(a, 1, false));
    frames(20);
    EXPECT_EQ(engine_->scheduler().running_routines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, RoutineStopsItself,
                         ::testing::Values(SelfStop{"at_its_start", 0, false},
                                           SelfStop{"after_a_wait", 2, false},
                                           SelfStop{"after_a_frame_wait", 2, true}),
                         [](const auto& param_info) { return std::string(param_info.param.when); });

// A routine that starts another on the same object and then switches the object off.
TEST_F(Lifetimes, ARoutineStoppingItselfAndOneItStartedStopsBoth) {
    load(kOneProbe);
    frames(1);
    Probe& a = probe("/a");
    a.start_routine([](Probe& p) -> Routine {
        p.start_routine(switches_itself_off(p, 0, false));
        p.note("outer after inner");
        co_await engine::wait(0.01);
        p.note("outer resumed");
    }(a));
    frames(10);
    EXPECT_TRUE(noted("a", "still running"));
    EXPECT_TRUE(noted("a", "outer after inner"));
    EXPECT_FALSE(noted("a", "outer resumed"));
    EXPECT_EQ(engine_->scheduler().running_routines(), 0u);
}

// Video results: answered at once (headless) or still showing (a player that answers
// later) when the scene is replaced; either way nothing reaches the old scene.
struct PendingVideo {
    const char* what;
    bool answered_before_the_load;
};

struct VideoAcrossALoad : Lifetimes, ::testing::WithParamInterface<PendingVideo> {};

TEST_P(VideoAcrossALoad, TheResultIsDroppedWithItsScene) {
    ScenesDir dir({{"next", kOneProbe}});
    use_scenes(dir);
    engine::AdCallback report;
    if (!GetParam().answered_before_the_load)
        engine_->video_player = [&](const std::string&, engine::AdCallback r) {
            report = std::move(r);
        };
    load(kOneProbe);
    frames(1);
    int delivered = 0;
    engine_->show_rewarded_video(probe("/a"), "rewardedVideo", [&](engine::AdResult) {
        ++delivered;
        Probe::Instance->note("rewarded"); // reaches into its scene, as the game's handlers do
    });
    engine_->load_scene("next"); // the Menu control in the same frame
    frames(1);
    if (report) report(engine::AdResult::finished);
    frames(2);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(engine_->scheduler().pending_answers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, VideoAcrossALoad,
                         ::testing::Values(PendingVideo{"answered", true},
                                           PendingVideo{"still_showing", false}),
                         [](const auto& param_info) { return std::string(param_info.param.what); });

TEST_F(Lifetimes, AVideoResultComesOnTheNextFrameWhileItsOwnerLives) {
    load(kOneProbe);
    frames(1);
    engine_->ad_result = engine::AdResult::skipped;
    std::optional<engine::AdResult> got;
    engine_->show_rewarded_video(probe("/a"), "rewardedVideo",
                                 [&](engine::AdResult r) { got = r; });
    engine_->scene().at_path("/a")->set_active(false); // like a delayed call, it survives that
    EXPECT_FALSE(got);
    frames(1);
    EXPECT_EQ(got, engine::AdResult::skipped);
}

TEST_F(Lifetimes, ALoadLeavesNoClassLevelReferenceIntoTheOldScene) {
    ScenesDir dir({{"empty", R"({ "objects": [ { "name": "nothing" } ] })"}, {"probe", kOneProbe}});
    use_scenes(dir);
    load(kOneProbe);
    ASSERT_EQ(Probe::Instance, &probe("/a"));
    ASSERT_EQ(Probe::last_woken, engine_->scene().at_path("/a"));

    engine_->load_scene("empty");
    frames(1);
    EXPECT_EQ(Probe::Instance, nullptr);
    EXPECT_EQ(Probe::last_woken, nullptr);

    engine_->load_scene_now("probe");
    EXPECT_EQ(Probe::Instance, &probe("/a")) << "the new scene sets its own";
}

// A name too long to live inside the string itself: the old load read it after freeing it.
TEST_F(Lifetimes, ADeferredLoadKeepsTheNameItWasGiven) {
    const std::string name = "a_scene_with_a_rather_long_name";
    ScenesDir dir({{name, kOneProbe}});
    use_scenes(dir);
    load(kOneProbe);
    engine_->load_scene(name);
    frames(1);
    EXPECT_EQ(engine_->scene().name(), name);
}

// A video control pressed again while its video shows: one video, one reward.
TEST_F(Lifetimes, AVideoGateIgnoresPressesWhileItsVideoShows) {
    std::vector<engine::AdCallback> reports;
    engine_->video_player = [&](const std::string&, engine::AdCallback r) {
        reports.push_back(std::move(r));
    };
    load(R"({ "objects": [ { "name": "a", "components": [ { "class": "Probe", "label": "a" },
        { "class": "RewardedVideoGate", "onFinished": [ { "target": "/a", "call": "Probe.bump", "arg": 1 } ] } ] } ] })");
    Probe::shared_count = 0;
    auto* gate = engine_->scene().at_path("/a")->get<engine::RewardedVideoGate>();
    gate->show();
    gate->show();
    ASSERT_EQ(reports.size(), 1u);
    reports[0](engine::AdResult::skipped);
    frames(1);
    EXPECT_EQ(Probe::shared_count, 0);

    gate->show(); // a skipped video leaves the control usable
    gate->show();
    ASSERT_EQ(reports.size(), 2u);
    reports[1](engine::AdResult::finished);
    reports[1](engine::AdResult::finished); // a second report of the same video
    frames(2);
    EXPECT_EQ(Probe::shared_count, 1);
}

} // namespace
