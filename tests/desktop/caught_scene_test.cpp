// The caught scene of every level as the window draws it, on the real scenes: the teacher and
// the child as two figures (no capsule left standing for either), filmed from where both
// faces are turned toward the eye, on screen, in a clear line, neither hidden by the other's
// body.
#include "DesktopFixture.h"
#include "app/desktop/render/CameraGuard.h"
#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/CutFraming.h"
#include "app/desktop/render/FigurePlace.h"
#include "app/desktop/render/FigurePose.h"
#include "app/desktop/render/KidFigure.h"
#include "app/desktop/render/SceneShapes.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/Session.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

constexpr float kFacing = 45.0f; // degrees: a face turned at most this far from the eye
constexpr float kMargin = 0.8f;  // of the frame's half-width and half-height

struct Caught {
    int mode, level;
    const char* until; // the line that waits for her to come by, if any
    const char* place; // where the player stands in her way
    const char* scene; // the caught scene's object
    friend void PrintTo(const Caught& c, std::ostream* os) { *os << c.scene; }
};

// Where each level's teacher catches the player, as its caught playtest plays it.
constexpr const char* kCrossing = "until l2_charWalk.currentPoint == 1 within 12";
const Caught kLevels[] = {
    {1, 1, "frames 1", "10.4 3 17.6 220", "l1_caught"},
    {1, 2, kCrossing, "21.0 3 20.6 180", "l2_caught"},
    {1, 3, "", "25.6 0 12.5 270", "l3_caught"},
    {2, 1, "until l2_charWalk.currentPoint == 3 within 30", "14.6 3 22.0 210", "M2l1_caught"},
    {2, 2, kCrossing, "21.0 3 20.6 180", "M2l2_caught"},
    {2, 3, "until l2_charWalk.currentPoint == 1 within 30", "12.6 3 25.5 155", "M2l3_caught"},
    {3, 1, kCrossing, "21.0 3 20.6 180", "m3l1_caught"},
    {3, 2, kCrossing, "21.0 3 20.6 180", "m3l2_caught"},
    {3, 3, kCrossing, "21.0 0 18.3 180", "m3l3_caught"},
    {3, 4, kCrossing, "21.0 3 20.6 180", "m3l4_caught"},
};

std::string script(const Caught& c) {
    std::ostringstream s;
    s << "set key SelectMode " << c.mode << "\nset key SelectLevel " << c.level
      << "\nload game_play\nuntil active level_handeling.ok_btn within 10\n"
      << "tap playUI.press_ok\nframes 1\ntap level_handeling.ShowPlayer\n"
      << c.until << (*c.until ? "\n" : "") << "place " << c.place << "\nuntil active #" << c.scene
      << " within 16\n"
      << "wait 1\n";
    return s.str();
}

// A figure as drawn: its parts in the world.
struct Drawn {
    std::string who;
    std::vector<glm::mat4> parts; // unit shape to world
    glm::mat4 head{1};
};

Drawn drawn(std::string who, const glm::mat4& world,
            const std::vector<desktop::FigurePart>& parts) {
    Drawn d{std::move(who), {}, {}};
    for (const desktop::FigurePart& p : parts) {
        d.parts.push_back(world * p.transform);
        if (std::string(p.name) == "head") d.head = d.parts.back();
    }
    return d;
}

// The segment from a to b crosses the part (a unit shape, taken as its box).
bool crosses(const glm::mat4& part, glm::vec3 a, glm::vec3 b) {
    const glm::mat4 inv = glm::inverse(part);
    const glm::vec3 p = inv * glm::vec4(a, 1), q = inv * glm::vec4(b, 1);
    float lo = 0, hi = 1;
    for (int i = 0; i < 3; ++i) {
        const float d = q[i] - p[i];
        if (std::abs(d) < 1e-7f) {
            if (std::abs(p[i]) > 0.5f) return false;
            continue;
        }
        float t0 = (-0.5f - p[i]) / d, t1 = (0.5f - p[i]) / d;
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return false;
    }
    return true;
}

struct CaughtScenes : ::testing::TestWithParam<Caught> {};

TEST_P(CaughtScenes, ShowBothFacesTowardTheEyeAsTwoFigures) {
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

    const double now = engine::ticks_to_seconds(engine->time().now());
    const engine::Shape& her = *figures.front();
    const desktop::FigureFlags flags =
        desktop::FigureFlags::of(*her.object().get<engine::Animator>());
    desktop::FigureFlags child;
    child.child = true;
    const desktop::KidFigure kid = desktop::KidFigure::of(*kids.front());
    const Drawn pair[] = {
        drawn("the teacher", desktop::FigurePlace::world(her),
              desktop::FigurePose::parts(flags, her.center, her.size, glm::vec3(her.colour), now)),
        drawn("the child", kid.world,
              desktop::FigurePose::parts(child, kid.center, kid.size, kid.colour, now)),
    };
    const engine::SceneObject* objects[] = {&her.object(), kids.front()};
    for (int i = 0; i < 2; ++i) {
        const Drawn& one = pair[i];
        const Drawn& other = pair[1 - i];
        const glm::vec3 face = one.head[3];
        const glm::vec3 on_screen = view.project(face);
        EXPECT_LT(std::abs(on_screen.x), kMargin) << one.who << "'s face out of frame";
        EXPECT_LT(std::abs(on_screen.y), kMargin) << one.who << "'s face out of frame";
        // Her bending over him tips her face down, not away: the turn is about the vertical.
        glm::vec3 front = one.head[2], to_eye = framed->eye - face;
        front.y = to_eye.y = 0;
        const float turned =
            glm::degrees(std::acos(glm::dot(glm::normalize(front), glm::normalize(to_eye))));
        EXPECT_LE(turned, kFacing) << one.who << "'s face is turned away from the eye";
        for (const glm::mat4& part : other.parts)
            if (crosses(part, framed->eye, face)) {
                ADD_FAILURE() << one.who << "'s face is behind " << other.who << "'s body";
                break;
            }
        EXPECT_TRUE(engine->physics().clear_line(framed->eye, face, objects[i])) << one.who;
    }
}

INSTANTIATE_TEST_SUITE_P(EachLevel, CaughtScenes, ::testing::ValuesIn(kLevels), [](const auto& i) {
    return "m" + std::to_string(i.param.mode) + "l" + std::to_string(i.param.level);
});

} // namespace
