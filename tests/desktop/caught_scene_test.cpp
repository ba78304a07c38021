// The caught scene of each mode as the window draws it, on the real scenes: the teacher and
// the child as two figures (no capsule left standing for either), filmed from where both
// faces show, on screen and in a clear line.
#include "DesktopFixture.h"
#include "app/desktop/render/CameraGuard.h"
#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/CutFraming.h"
#include "app/desktop/render/SceneShapes.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/Session.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Shape.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <sstream>

namespace {

struct Caught {
    int mode, level;
    const char* scene; // the caught scene's object
};

std::string script(const Caught& c) {
    std::ostringstream s;
    s << "set key SelectMode " << c.mode << "\nset key SelectLevel " << c.level
      << "\nload game_play\nuntil active level_handeling.ok_btn within 10\n"
      << "tap playUI.press_ok\nframes 1\ntap level_handeling.ShowPlayer\n"
      << "until l2_charWalk.currentPoint == 1 within 12\nplace 21.0 3 20.6 180\n"
      << "until active #" << c.scene << " within 16\nwait 1\n";
    return s.str();
}

struct CaughtScenes : ::testing::TestWithParam<Caught> {};

TEST_P(CaughtScenes, ShowTheTeacherAndTheChildFaceOnAsTwoFigures) {
    auto engine = desktop_testing::game_engine();
    const app::ParseResult parsed =
        app::parse_playtest("caught.play", script(GetParam()), app::default_scenes_dir());
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    engine->log().keep_lines(true);
    const app::ScriptResult r = app::run_script(*engine, parsed.script, 60);
    ASSERT_TRUE(r.passed) << r.line << ": " << r.message;

    desktop::SceneShapes shapes;
    shapes.reset(engine->scene());
    const auto figures = shapes.figures();
    const auto kids = shapes.kids();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures.front()->object().name(), "madam_holding");
    ASSERT_EQ(kids.size(), 1u);
    for (const auto& list : {shapes.moving(), shapes.still()})
        for (const engine::Shape* s : list)
            EXPECT_NE(s->mesh, "capsule") << s->object().path() << " drawn as a capsule";

    const engine::Camera* camera = engine::Camera::active(engine->scene());
    ASSERT_NE(camera, nullptr);
    const auto framed = desktop::CutFraming::caught(*camera, engine->physics(),
                                                    desktop::CameraGuard::walls(shapes.still()));
    ASSERT_TRUE(framed.has_value()) << "no open spot round " << GetParam().scene;
    const desktop::CameraView view =
        desktop::CameraView::of(*camera, 16.0f / 9.0f, framed->eye, framed->turn);
    const engine::SceneObject* madam = &figures.front()->object();
    for (const engine::SceneObject* who : {madam, kids.front()}) {
        const glm::vec3 face = who->position() + glm::vec3(0, who == kids.front() ? 1.1f : 1.5f, 0);
        const glm::vec3 on_screen = view.project(face);
        EXPECT_LT(std::abs(on_screen.x), 0.8f) << who->path();
        EXPECT_LT(std::abs(on_screen.y), 0.8f) << who->path();
        glm::vec3 to_eye = framed->eye - who->position(), facing = who->forward();
        to_eye.y = facing.y = 0;
        EXPECT_GT(glm::dot(glm::normalize(to_eye), glm::normalize(facing)), -0.1f)
            << who->path() << " shows its back";
        EXPECT_TRUE(engine->physics().clear_line(framed->eye, face, who)) << who->path();
    }
}

INSTANTIATE_TEST_SUITE_P(EachMode, CaughtScenes,
                         ::testing::Values(Caught{1, 2, "l2_caught"}, Caught{2, 2, "M2l2_caught"},
                                           Caught{3, 1, "m3l1_caught"}),
                         [](const auto& i) { return "m" + std::to_string(i.param.mode); });

} // namespace
