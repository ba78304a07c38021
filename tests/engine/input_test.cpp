// The engine's input for a frame, the camera's screen rays, and the application's pause,
// resume and quit.
#include "Probe.h"

#include "engine/scene/Camera.h"

#include <glm/geometric.hpp>

using namespace testing_support;
using ::testing::ElementsAre;

namespace {

struct InputFrames : EngineFixture {};

TEST_F(InputFrames, PressesAndTouchesLastOneFrameHeldButtonsAndThePointerStay) {
    load(R"({ "objects": [] })");
    engine::Input& in = engine_->input();
    in.set_mouse_position({100, 200});
    in.set_mouse_button(0, true);
    in.add_touch({engine::TouchPhase::began, {5, 6}});
    EXPECT_TRUE(in.mouse_button_down(0));
    EXPECT_EQ(in.touch_count(), 1);
    frames(1);
    EXPECT_FALSE(in.mouse_button_down(0));
    EXPECT_TRUE(in.mouse_button(0));
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_EQ(in.mouse_position(), glm::vec2(100, 200));
    in.set_mouse_button(0, true); // still held: no new press
    EXPECT_FALSE(in.mouse_button_down(0));
    in.set_mouse_button(0, false);
    in.set_mouse_button(0, true); // a click within one frame
    in.set_mouse_button(0, false);
    EXPECT_TRUE(in.mouse_button_down(0));
    EXPECT_FALSE(in.mouse_button(0));
    EXPECT_FALSE(in.mouse_button_down(7)); // no such button
    EXPECT_EQ(in.screen_size(), glm::vec2(1280, 720));
    EXPECT_THROW(in.touch(0), std::out_of_range);
}

TEST_F(InputFrames, AreClearedEvenWithoutAScene) {
    engine_->input().add_touch({engine::TouchPhase::ended, {1, 1}});
    frames(1);
    EXPECT_EQ(engine_->input().touch_count(), 0);
}

struct ScreenPoint {
    glm::vec2 point;
    const char* what;
};

struct CameraRays : EngineFixture, ::testing::WithParamInterface<ScreenPoint> {
    engine::Camera& camera() {
        load(R"({ "objects": [ { "name": "eye", "position": [1, 2, 3], "rotation": [10, 90, 0],
                  "components": [ { "class": "Camera", "fov": 60 } ] } ] })");
        return *engine_->scene().at_path("/eye")->get<engine::Camera>();
    }
};

TEST_P(CameraRays, GoThroughThePointTheCameraShowsThere) {
    const engine::Camera& cam = camera();
    const glm::vec2 screen = {1280, 720};
    const engine::Ray ray = cam.screen_point_to_ray(GetParam().point, screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(ray.origin, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    const auto back = cam.world_to_screen_point(ray.origin + 7.0f * ray.direction, screen);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->x, GetParam().point.x, 1e-2f);
    EXPECT_NEAR(back->y, GetParam().point.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Points, CameraRays,
                         ::testing::Values(ScreenPoint{{640, 360}, "centre"},
                                           ScreenPoint{{0, 0}, "top left"},
                                           ScreenPoint{{1280, 720}, "bottom right"},
                                           ScreenPoint{{1000, 100}, "upper right"}));

TEST_F(CameraRays, CentreLooksForwardTopEdgeIsHalfTheFieldOfViewUpAndRightIsRight) {
    load(R"({ "objects": [ { "name": "eye", "components": [ { "class": "Camera", "fov": 60 } ] }
              ] })");
    const auto& cam = *engine_->scene().at_path("/eye")->get<engine::Camera>();
    const glm::vec2 screen = {1280, 720};
    const glm::vec3 centre = cam.screen_point_to_ray({640, 360}, screen).direction;
    EXPECT_NEAR(glm::distance(centre, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    const glm::vec3 top = cam.screen_point_to_ray({640, 0}, screen).direction;
    EXPECT_NEAR(glm::degrees(std::atan2(top.y, top.z)), 30.0f, 1e-3f);
    EXPECT_GT(cam.screen_point_to_ray({1280, 360}, screen).direction.x, 0.5f);
    EXPECT_FALSE(cam.world_to_screen_point({0, 0, -1}, screen).has_value()); // behind
}

const char* kPauseScene = R"({ "objects": [
    { "name": "a", "components": [ { "class": "Probe", "label": "a" } ] },
    { "name": "b", "active": false, "components": [ { "class": "Probe", "label": "b" } ] },
    { "name": "c", "components": [ { "class": "Probe", "label": "c" } ] }
]})";

struct ApplicationPause : EngineFixture {};

TEST_F(ApplicationPause, ReachesEveryLiveBehaviourAtOnceAndOnlyOnAChange) {
    load(kPauseScene);
    frames(1);
    engine_->scene().at_path("/c")->get<Probe>()->set_enabled(false);
    Probe::journal.clear();
    engine_->set_application_paused(true);
    engine_->set_application_paused(true);
    EXPECT_TRUE(engine_->application_paused());
    engine_->set_application_paused(false);
    engine_->set_application_paused(false);
    EXPECT_THAT(Probe::journal, ElementsAre("a:pause@1", "a:resume@1"));
}

TEST_F(ApplicationPause, QuitIsOnlyRecorded) {
    load(kPauseScene);
    EXPECT_FALSE(engine_->quit_requested());
    engine_->quit();
    frames(2);
    EXPECT_TRUE(engine_->quit_requested());
    EXPECT_EQ(engine_->frame_count(), 2u);
}

} // namespace
