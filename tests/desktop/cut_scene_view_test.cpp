// Mode 1's cut scenes as the window draws them, frame by frame on the real scenes: a prop
// is where it rests or in her hand, and a following camera's eye stays out of the walls.
#include "DesktopFixture.h"
#include "app/desktop/render/CameraGuard.h"
#include "app/desktop/render/FigurePose.h"
#include "app/desktop/render/HeldProps.h"
#include "app/desktop/render/SceneShapes.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/Session.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using desktop::HeldProps;

constexpr const char* kStart = R"(
load game_play
until active level_handeling.ok_btn within 10
tap playUI.press_ok
frames 1
)";

struct CutScenes : ::testing::Test {
    std::unique_ptr<engine::Engine> engine;
    void SetUp() override { engine = desktop_testing::game_engine(); }
    // Runs the script, calling `each` after every frame; the script must pass.
    void run(const std::string& text, const std::function<void(double)>& each) {
        app::ParseResult parsed = app::parse_playtest("cut.play", text, app::default_scenes_dir());
        ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
        const app::ScriptResult r =
            app::run_script(*engine, parsed.script, 60, [&](engine::Engine& e) {
                each(engine::ticks_to_seconds(e.time().unscaled_now()));
                return true;
            });
        ASSERT_TRUE(r.passed) << r.line << ": " << r.message;
    }
};

// Level 1's ending: the trap shows in her hand 2 s in, and her hand goes up with it a second
// later. It is in her hand at every frame, low until her hand rises, never above the desk.
TEST_F(CutScenes, TheTrapIsInHerHandFromTheMomentItShows) {
    std::vector<std::pair<double, float>> heights; // of the trap over her seat
    float raised = -1e9f, lowest = 1e9f;
    run(std::string("set key SelectMode 1\nset key SelectLevel 1\n") + kStart + R"(
tap level_handeling.ShowPlayer
frames 2
set Player.is_ratTrap_placed true
place @exit_point
until inactive level_handeling.player within 0.2
wait 4
)",
        [&](double now) {
            const engine::SceneObject* trap =
                engine->scene().at_path("/FinalCutScenes/cut_scene_on/seated_teacher/trapinHand");
            if (!trap || !trap->active()) return;
            const engine::Shape* her = HeldProps::carrier(*trap);
            ASSERT_NE(her, nullptr);
            const auto world = HeldProps::world(*trap, now);
            ASSERT_TRUE(world.has_value());
            const glm::vec3 at = (*world)[3];
            EXPECT_LT(glm::distance(at, HeldProps::hand(*her, now)), 1e-3f) << now;
            const float over_seat = at.y - her->object().position().y;
            heights.emplace_back(now, over_seat);
            lowest = std::min(lowest, over_seat);
            raised = std::max(raised, over_seat);
        });
    ASSERT_GT(heights.size(), 60u) << "the trap showed for more than a second";
    // Seated, her hand rests at her lap (the desk's top is 0.76 m over the floor); raised,
    // it is over her head.
    EXPECT_LT(heights.front().second, 0.76f);
    EXPECT_LT(lowest, 0.76f);
    EXPECT_GT(raised, 1.2f);
}

// Level 2's intro: the camera follows her from the kitchen to the dining room; the eye the
// window draws from is never inside a wall, nor behind one from her.
TEST_F(CutScenes, TheIntroCameraStaysInTheRoomsItFilms) {
    std::vector<desktop::WallBox> walls;
    int frames = 0;
    run(std::string("set key SelectMode 1\nset key SelectLevel 2\n") + kStart + "wait 20\n",
        [&](double) {
            const engine::Camera* camera = engine::Camera::active(engine->scene());
            if (!camera || camera->object().name() != "l2_intro_cam") return;
            if (walls.empty()) {
                desktop::SceneShapes shapes;
                shapes.reset(engine->scene());
                walls = desktop::CameraGuard::walls(shapes.still());
            }
            ++frames;
            const glm::vec3 eye = desktop::CameraGuard::eye(*camera, walls);
            for (const desktop::WallBox& w : walls) {
                const bool inside =
                    glm::all(glm::greaterThan(eye, w.lo)) && glm::all(glm::lessThan(eye, w.hi));
                ASSERT_FALSE(inside)
                    << "frame " << frames << " eye " << eye.x << "," << eye.y << "," << eye.z;
            }
        });
    EXPECT_GT(frames, 600);
    ASSERT_FALSE(walls.empty());
}

// Mode 2 level 2's intro: her walker raises no flag to walk. Wherever she moves she is drawn
// walking, and once the pizza is in her hand she carries it upright, her head as high as
// standing, not bent double across the kitchen.
TEST_F(CutScenes, TheIntroTeacherWalksWhereSheGoesAndCarriesUpright) {
    glm::vec3 last(0);
    int moving = 0, carrying = 0;
    run(std::string("set key SelectMode 2\nset key SelectLevel 2\n") + kStart + "wait 16\n",
        [&](double now) {
            const engine::SceneObject* her =
                engine->scene().at_path("/CutScenes/M2l2_cut_scene/M2l2_intro_teacher");
            if (!her || !her->active()) return;
            const glm::vec3 at = her->position();
            const bool moved = glm::distance(at, last) > 0.004f && glm::length(last) > 0;
            last = at;
            if (!moved) return;
            ++moving;
            const auto flags = desktop::FigureFlags::of(*her->get<engine::Animator>());
            EXPECT_TRUE(flags.walk) << now;
            const engine::Shape* shape = her->get<engine::Shape>();
            if (!her->child("pizza_in_hand")->active()) return;
            ++carrying;
            for (const desktop::FigurePart& part :
                 desktop::FigurePose::parts(flags, shape->center, shape->size, {1, 1, 1}, now))
                if (std::string(part.name) == "head") {
                    EXPECT_GT(part.transform[3].y, 1.45f) << now;
                }
        });
    EXPECT_GT(moving, 300);
    EXPECT_GT(carrying, 120);
}

} // namespace
