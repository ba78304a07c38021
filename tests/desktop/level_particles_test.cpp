// The particle effects the window draws in each level, once play has begun: only the level's
// own. The oil's sparkles of mode 2 level 3 are switched on by later levels too; there they
// stay hidden.
#include "DesktopFixture.h"
#include "app/desktop/render/LevelParticles.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/Session.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

// One row of the table at the end of the file. `drawn` must match the window's effects exactly,
// while `hidden` names effects the game has running that the window must leave out.
struct Level {
    int mode, level;
    std::set<std::string> drawn;  // paths of the objects whose effects show
    std::set<std::string> hidden; // live and playing, yet another level's
    // gtest finds this by argument-dependent lookup and uses it to describe a failing row, so mode
    // 2 level 3 prints as 2-3.
    friend void PrintTo(const Level& l, std::ostream* os) { *os << l.mode << "-" << l.level; }
};

const char* kOil = "/LevelObjects/M2l3_particle";

struct LevelParticlesTest : ::testing::TestWithParam<Level> {};

TEST_P(LevelParticlesTest, OnlyTheLevelsOwnEffectsAreDrawn) {
    const Level& l = GetParam();
    auto engine = desktop_testing::game_engine();
    std::ostringstream s;
    // The raw string opens with a line break, which ends the SelectLevel line. For Level{2, 3} the
    // script begins "set key SelectMode 2", "set key SelectLevel 3", "load game_play".
    s << "set key SelectMode " << l.mode << "\nset key SelectLevel " << l.level << R"(
load game_play
until active level_handeling.ok_btn within 10
tap playUI.press_ok
frames 1
tap level_handeling.ShowPlayer
frames 3
)";
    // The message after a gtest assertion is evaluated only when it fails, so front() is not
    // called on an empty error list.
    app::ParseResult parsed = app::parse_playtest("level.play", s.str(), app::default_scenes_dir());
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    const app::ScriptResult r = app::run_script(*engine, parsed.script, 60, nullptr);
    ASSERT_TRUE(r.passed) << r.line << ": " << r.message;

    const engine::Scene& scene = engine->scene();
    std::set<std::string> drawn;
    for (const engine::ParticleSystem* p : desktop::LevelParticles::drawn(scene))
        drawn.insert(p->object().path());
    // Whole sets are compared, so an extra effect fails as surely as a missing one, and a row with
    // {} demands that nothing is drawn.
    EXPECT_EQ(drawn, l.drawn);
    // The comparison above already shows these are not drawn. This loop shows why: the effect is
    // running, so its absence is the window's choice and not an effect that was never started.
    for (const std::string& path : l.hidden) {
        const engine::SceneObject* o = scene.at_path(path);
        ASSERT_NE(o, nullptr) << path;
        const auto* p = o->get<engine::ParticleSystem>();
        ASSERT_NE(p, nullptr) << path;
        EXPECT_TRUE(p->is_live() && p->playing()) << path << ": the game switches it on";
    }
}

// A row with both sets empty, such as 3-1, says nothing about whether the oil is running there,
// only that it is not drawn.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelParticlesTest,
                         ::testing::Values(Level{1, 1, {}, {}}, Level{1, 2, {}, {}},
                                           Level{1, 3, {}, {}}, Level{2, 1, {}, {}},
                                           Level{2, 2, {}, {}}, Level{2, 3, {kOil}, {}},
                                           Level{3, 1, {}, {}}, Level{3, 2, {}, {}},
                                           Level{3, 3, {}, {kOil}}, Level{3, 4, {}, {kOil}}),
                         [](const auto& param_info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // and they must be unique, hence m2l3 and not the printed 2-3.
                             return "m" + std::to_string(param_info.param.mode) + "l" +
                                    std::to_string(param_info.param.level);
                         });

} // namespace
