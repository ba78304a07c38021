// The near cue on the real scenes: on every road to a capture that the playtests walk, the
// window warned the player (her cue up, and held) long enough before the caught scene came
// that they could have known she was there; and it stays down where she is far or turned
// away.
#include "DesktopFixture.h"
#include "app/desktop/pages/ChaseAlert.h"
#include "app/desktop/pages/NearCue.h"
#include "app/desktop/render/SightCone.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/Session.h"
#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr double kLead = 2.0; // seconds of warning at the least

struct Capture {
    double at;   // when the caught scene came
    double lead; // how long the cue had been up in play just before; < 0: it was not
};

class CueWatch {
public:
    explicit CueWatch(engine::Engine& e) : engine_(e) {}
    void frame() {
        const engine::Scene& scene = engine_.scene();
        const double now = engine::ticks_to_seconds(engine_.time().now());
        if (scene.name() != "game_play") {
            caught_ = false;
            on_since_ = -1;
            return;
        }
        const bool caught = ChaseAlertOf(scene);
        if (caught && !caught_) captures_.push_back({now, on_since_ < 0 ? -1 : now - on_since_});
        caught_ = caught;
        const engine::Camera* camera = engine::Camera::active(scene);
        if (caught || !camera || !desktop::SightCone::in_play(*camera)) return;
        const bool on = desktop::NearCue::of(scene, engine_.physics()).on();
        if (!on)
            on_since_ = -1;
        else if (on_since_ < 0)
            on_since_ = now;
        if (on) ++cue_frames_;
    }
    const std::vector<Capture>& captures() const { return captures_; }
    int cue_frames() const { return cue_frames_; }

private:
    static bool ChaseAlertOf(const engine::Scene& scene) {
        return desktop::ChaseAlert::of(scene).caught;
    }
    engine::Engine& engine_;
    bool caught_ = false;
    double on_since_ = -1;
    int cue_frames_ = 0;
    std::vector<Capture> captures_;
};

struct NearCueOnCaptures : ::testing::TestWithParam<const char*> {};

TEST_P(NearCueOnCaptures, EveryCaptureCameAfterTheCueHadBeenUp) {
    auto engine = desktop_testing::game_engine();
    const std::string file = std::string(DESKTOP_TEST_DIR) + "/../playtests/" + GetParam();
    const app::ParseResult parsed = app::parse_playtest_file(file, app::default_scenes_dir());
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    engine->log().keep_lines(true);
    CueWatch watch(*engine);
    const app::ScriptResult r = app::run_script(*engine, parsed.script, 50, [&](engine::Engine&) {
        watch.frame();
        return true;
    });
    ASSERT_TRUE(r.passed) << r.line << ": " << r.message;
    ASSERT_FALSE(watch.captures().empty());
    for (const Capture& c : watch.captures())
        EXPECT_GE(c.lead, kLead) << "caught at " << c.at << " s with " << c.lead << " s of warning";
}

INSTANTIATE_TEST_SUITE_P(CaughtPlaytests, NearCueOnCaptures,
                         ::testing::Values("caught_m1.play", "caught_m3.play"), [](const auto& i) {
                             std::string n = i.param;
                             return n.substr(0, n.find('.'));
                         });

TEST(NearCue, StaysDownWhileSheIsFarOrTurnedAway) {
    auto engine = desktop_testing::game_engine();
    const app::ParseResult parsed = app::parse_playtest(
        "far.play",
        "set key SelectMode 1\nset key SelectLevel 2\nload game_play\n"
        "until active level_handeling.ok_btn within 10\ntap playUI.press_ok\nframes 1\n"
        "tap level_handeling.ShowPlayer\nframes 5\n",
        app::default_scenes_dir());
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    ASSERT_TRUE(app::run_script(*engine, parsed.script, 60).passed);
    // At the start mark in the hall, she is upstairs in the dining room.
    EXPECT_FALSE(desktop::NearCue::of(engine->scene(), engine->physics()).on());
}

} // namespace
