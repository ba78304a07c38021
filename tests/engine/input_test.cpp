// Pointer input: one-frame events end with their frame; camera rays through screen points.
#include "Probe.h"

#include "engine/scene/Camera.h"

#include <glm/geometric.hpp>

using namespace testing_support;

namespace {

struct InputAndRays : EngineFixture {};

TEST_F(InputAndRays, TouchesAndPressesLastOneFrameHeldButtonsStay) {
    load(R"({ "objects": [ { "name": "a" } ] })");
    engine::Input& in = engine_->input();
    in.set_touches({{engine::TouchPhase::moved, {10, 20}}});
    in.press_mouse_button(0);
    EXPECT_EQ(in.touch_count(), 1);
    EXPECT_TRUE(in.mouse_button_down(0));
    frames(1);
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_FALSE(in.mouse_button_down(0));
    EXPECT_TRUE(in.mouse_button(0));
    in.press_mouse_button(0); // still held: no new press
    EXPECT_FALSE(in.mouse_button_down(0));
    in.release_mouse_button(0);
    in.press_mouse_button(0);
    EXPECT_TRUE(in.mouse_button_down(0));
    EXPECT_FALSE(in.mouse_button_down(7)); // no such button
    EXPECT_EQ(in.screen_size(), glm::vec2(1280, 720));
}

struct ScreenRay {
    glm::vec2 point;
    glm::vec3 direction; // expected, before normalising
};

TEST_F(InputAndRays, ARayGoesFromTheCameraThroughTheScreenPointAsDrawn) {
    // A 90-degree camera at (1, 2, 3) turned to look along +x.
    load(R"({ "objects": [ { "name": "cam", "position": [1, 2, 3], "rotation": [0, 90, 0],
                             "components": [ { "class": "Camera", "fov": 90 } ] } ] })");
    const auto& cam = *engine_->scene().at_path("/cam")->get<engine::Camera>();
    const float aspect = 1280.0f / 720.0f;
    const ScreenRay cases[] = {
        {{640, 360}, {1, 0, 0}},        // the centre: straight ahead
        {{640, 0}, {1, 1, 0}},          // the top edge: 45 degrees up
        {{640, 720}, {1, -1, 0}},       // the bottom edge
        {{1280, 360}, {1, 0, -aspect}}, // the right edge: the camera's +x
        {{0, 0}, {1, 1, aspect}},       // the top left corner
    };
    for (const ScreenRay& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        const engine::Ray ray = cam.screen_point_to_ray(c.point, {1280, 720});
        EXPECT_EQ(ray.origin, glm::vec3(1, 2, 3));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const glm::vec3 want = glm::normalize(c.direction);
        EXPECT_NEAR(glm::distance(ray.direction, want), 0.0f, 1e-5f);
    }
}

} // namespace

namespace {

struct ScreenPoint {
    glm::vec2 point;
};

struct ScreenPoints : EngineFixture, ::testing::WithParamInterface<ScreenPoint> {};

// Clicks aim at where an object appears: the point a world spot is shown at must lead the ray
// back through that spot.
TEST_P(ScreenPoints, AWorldPointAlongTheRayIsShownAtThatPoint) {
    load(R"({ "objects": [ { "name": "eye", "position": [1, 2, 3], "rotation": [10, 90, 0],
                  "components": [ { "class": "Camera", "fov": 60 } ] } ] })");
    const auto& cam = *engine_->scene().at_path("/eye")->get<engine::Camera>();
    const glm::vec2 screen = {1280, 720};
    const engine::Ray ray = cam.screen_point_to_ray(GetParam().point, screen);
    const auto back = cam.world_to_screen_point(ray.origin + 7.0f * ray.direction, screen);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->x, GetParam().point.x, 1e-2f);
    EXPECT_NEAR(back->y, GetParam().point.y, 1e-2f);
    EXPECT_FALSE(cam.world_to_screen_point(ray.origin - ray.direction, screen).has_value());
}

INSTANTIATE_TEST_SUITE_P(Points, ScreenPoints,
                         ::testing::Values(ScreenPoint{{640, 360}}, ScreenPoint{{0, 0}},
                                           ScreenPoint{{1280, 720}}, ScreenPoint{{1000, 100}}));

TEST_F(InputAndRays, OneFrameEventsEndEvenWithoutAScene) {
    engine_->input().set_touches({{engine::TouchPhase::ended, {1, 1}}});
    frames(1);
    EXPECT_EQ(engine_->input().touch_count(), 0);
}

TEST_F(InputAndRays, QuitIsOnlyRecorded) {
    load(R"({ "objects": [ { "name": "a" } ] })");
    EXPECT_FALSE(engine_->quit_requested());
    engine_->quit();
    frames(2);
    EXPECT_TRUE(engine_->quit_requested());
    EXPECT_EQ(engine_->frame_count(), 2u);
}

} // namespace
