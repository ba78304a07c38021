// The near cue on the real scenes: every capture that the caught playtests walk, in every
// level of every mode, came only after the player could have known she was there (her cue
// up, or she herself in view, and held) long enough before the caught scene; and the cue
// stays down where she is far or turned away.
#include "DesktopFixture.h"
#include "app/desktop/pages/ChaseAlert.h"
#include "app/desktop/pages/NearCue.h"
#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/SightCone.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/Session.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "game/level/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kLead = 2.0; // seconds of warning at the least

struct Capture {
    std::string file;
    int mode, level;  // the level played, from the profile's keys
    double at;        // when the caught scene came
    double cue_lead;  // how long the cue had been up in play just before; < 0: it was not
    double view_lead; // ... and she in the player's view
};

// Since when something has held, frame by frame; -1 while it does not.
struct Since {
    double from = -1;
    void frame(bool on, double now) {
        if (!on)
            from = -1;
        else if (from < 0)
            from = now;
    }
    double lead(double now) const { return from < 0 ? -1 : now - from; }
};

// Her eyes on the player's screen with nothing solid between.
bool she_in_view(const engine::Camera& camera, const engine::Scene& scene,
                 const engine::Physics& physics) {
    const desktop::CameraView view = desktop::CameraView::of(camera, 16.0f / 9.0f);
    for (const desktop::Sight& s : desktop::SightCone::of(scene, physics)) {
        const glm::vec3 p = view.project(s.eye);
        if (std::abs(p.x) <= 1 && std::abs(p.y) <= 1 && p.z >= -1 && p.z <= 1 &&
            physics.clear_line(view.eye, s.eye))
            return true;
    }
    return false;
}

class CueWatch {
public:
    CueWatch(engine::Engine& e, std::string file) : engine_(e), file_(std::move(file)) {}
    void frame() {
        const engine::Scene& scene = engine_.scene();
        const double now = engine::ticks_to_seconds(engine_.time().now());
        if (scene.name() != "game_play") {
            caught_ = false;
            cue_ = view_ = Since{};
            return;
        }
        const bool caught = desktop::ChaseAlert::of(scene).caught;
        if (caught && !caught_)
            captures_.push_back({file_, engine_.profile().get_int("SelectMode"),
                                 engine_.profile().get_int("SelectLevel"), now, cue_.lead(now),
                                 view_.lead(now)});
        caught_ = caught;
        const engine::Camera* camera = engine::Camera::active(scene);
        if (caught || !camera || !desktop::SightCone::in_play(*camera)) return;
        cue_.frame(desktop::NearCue::of(scene, engine_.physics()).on(), now);
        view_.frame(she_in_view(*camera, scene, engine_.physics()), now);
    }
    const std::vector<Capture>& captures() const { return captures_; }

private:
    engine::Engine& engine_;
    std::string file_;
    bool caught_ = false;
    Since cue_, view_;
    std::vector<Capture> captures_;
};

int fps_of(const std::string& path) {
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    const std::size_t at = first.rfind("--fps ");
    return first.starts_with("# run:") && at != std::string::npos ? std::stoi(first.substr(at + 6))
                                                                  : 60;
}

// Every capture of every playtest that waits for a caught scene, each run once.
const std::vector<Capture>& all_captures() {
    static const std::vector<Capture> all = [] {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(
                 std::filesystem::path(DESKTOP_TEST_DIR) / ".." / "playtests")) {
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            if (e.path().extension() == ".play" &&
                text.str().find("_caught within") != std::string::npos)
                files.push_back(e.path().string());
        }
        std::sort(files.begin(), files.end());
        std::vector<Capture> out;
        for (const std::string& file : files) {
            auto engine = desktop_testing::game_engine();
            const app::ParseResult parsed =
                app::parse_playtest_file(file, app::default_scenes_dir());
            EXPECT_TRUE(parsed.errors.empty()) << file << ": " << parsed.errors.front();
            if (!parsed.errors.empty()) continue;
            engine->log().keep_lines(true); // for its `expect log` lines
            CueWatch watch(*engine, std::filesystem::path(file).filename().string());
            const app::ScriptResult r =
                app::run_script(*engine, parsed.script, fps_of(file), [&](engine::Engine&) {
                    watch.frame();
                    return true;
                });
            EXPECT_TRUE(r.passed) << file << ":" << r.line << ": " << r.message;
            out.insert(out.end(), watch.captures().begin(), watch.captures().end());
        }
        return out;
    }();
    return all;
}

struct Level {
    int mode, level;
};

std::vector<Level> every_level() {
    std::vector<Level> out;
    for (const n_level_handeling::ModeInfo& m : n_level_handeling::modes())
        for (int l = 1; l <= m.levels; ++l)
            out.push_back({m.mode, l});
    return out;
}

struct NearCueOnCaptures : ::testing::TestWithParam<Level> {};

TEST_P(NearCueOnCaptures, EveryCaptureCameAfterTheCueOrHerInViewForLong) {
    const Level want = GetParam();
    int seen = 0;
    for (const Capture& c : all_captures()) {
        if (c.mode != want.mode || c.level != want.level) continue;
        ++seen;
        EXPECT_TRUE(c.cue_lead >= kLead || c.view_lead >= kLead)
            << c.file << ": caught at " << c.at << " s after " << c.cue_lead << " s of the cue and "
            << c.view_lead << " s of her in view";
    }
    EXPECT_GT(seen, 0) << "no caught playtest walks a capture in mode " << want.mode << " level "
                       << want.level;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, NearCueOnCaptures, ::testing::ValuesIn(every_level()),
                         [](const auto& i) {
                             return "m" + std::to_string(i.param.mode) + "l" +
                                    std::to_string(i.param.level);
                         });

// Beyond her sight distance but coming on in the open: the cue is up before she can see.
TEST(NearCue, ComesUpBeforeSheCanSeeThePlayer) {
    auto engine = desktop_testing::game_engine();
    const app::ParseResult parsed = app::parse_playtest(
        "near.play",
        "set key SelectMode 1\nset key SelectLevel 2\nload game_play\n"
        "until active level_handeling.ok_btn within 10\ntap playUI.press_ok\nframes 1\n"
        "tap level_handeling.ShowPlayer\nuntil l2_charWalk.currentPoint == 1 within 10\n"
        "place 21.0 3 26.0 180\nframes 2\nexpect l2_charWalk.is_player_detected == false\n",
        app::default_scenes_dir());
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    const app::ScriptResult r = app::run_script(*engine, parsed.script, 50);
    ASSERT_TRUE(r.passed) << r.line << ": " << r.message;
    const desktop::NearCue cue = desktop::NearCue::of(engine->scene(), engine->physics());
    EXPECT_TRUE(cue.on());
    EXPECT_LT(cue.strength, 0.5f); // still far
}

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
