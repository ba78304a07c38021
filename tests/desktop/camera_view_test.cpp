/*
 * Checks where points around a player land once projected through the scene's active camera. The
 * fixture loads a camera 1.5 above the player, which puts the eye at (2, 1.5, 3), and the tests
 * place their points relative to that eye. Projected x and y run from -1 to 1 across the frame, so
 * 0 is the middle and 1 the right or top edge.
 */
#include "DesktopFixture.h"
#include "app/desktop/render/CameraView.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/Camera.h"

namespace desktop_testing {
namespace {

using desktop::CameraView;

struct CameraViewTest : DesktopFixture {
    void SetUp() override {
        DesktopFixture::SetUp();
        load(R"({"objects": [
          {"name": "Player", "position": [2, 0, 3], "components": [{"class": "CharacterMotor"}],
           "children": [{"name": "Eye", "position": [0, 1.5, 0],
             "components": [{"class": "Camera", "fov": 60}]}]}
        ]})");
    }
    // Built anew on each call, so a view asked for after set_view sees the turned camera.
    CameraView view(float aspect = 16.0f / 9) {
        return CameraView::of(*engine::Camera::active(engine_->scene()), aspect);
    }
    engine::CharacterMotor& motor() { return *at("/Player").get<engine::CharacterMotor>(); }
};

TEST_F(CameraViewTest, LooksAlongForwardWithRightOnTheRightAndUpAbove) {
    const CameraView v = view();
    const glm::vec3 eye = {2, 1.5f, 3};
    EXPECT_EQ(v.eye, eye);
    const glm::vec3 ahead = v.project(eye + glm::vec3(0, 0, 5));
    EXPECT_NEAR(ahead.x, 0, 1e-5);
    EXPECT_NEAR(ahead.y, 0, 1e-5);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(v.project(eye + glm::vec3(1, 0, 5)).x, 0)
        << "+x is to the right, as the motor strafes";
    EXPECT_GT(v.project(eye + glm::vec3(0, 1, 5)).y, 0);
    EXPECT_GT(std::abs(v.project(eye + glm::vec3(0, 0, -5)).z), 1) << "behind is not drawn";
}

TEST_F(CameraViewTest, FollowsTheMotorsViewAngles) {
    const glm::vec3 eye = {2, 1.5f, 3};
    motor().set_view(90, 0); // facing +x
    glm::vec3 p = view().project(eye + glm::vec3(5, 0, 0));
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    motor().set_view(0, 30); // looking up
    // 5 * tan(30 degrees) is about 2.89, so the point lies on the raised line of sight.
    p = view().project(eye + glm::vec3(0, 5 * std::tan(glm::radians(30.0f)), 5));
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
}

TEST_F(CameraViewTest, TheFieldOfViewIsVerticalAndTheAspectWidens) {
    const glm::vec3 eye = {2, 1.5f, 3};
    // Half of the 60 degree field is 30, so 2.89 up at 5 ahead touches the top edge at either
    // aspect.
    const glm::vec3 edge = eye + glm::vec3(0, 5 * std::tan(glm::radians(30.0f)), 5);
    EXPECT_NEAR(view(1).project(edge).y, 1, 1e-4);
    EXPECT_NEAR(view(2).project(edge).y, 1, 1e-4);
    const glm::vec3 side = eye + glm::vec3(5 * std::tan(glm::radians(30.0f)), 0, 5);
    // At aspect 2 the half-width at this depth is 2 * 2.89 = 5.77, so 2.89 to the side is halfway
    // out.
    EXPECT_NEAR(view(2).project(side).x, 0.5f, 1e-4);
}

} // namespace
} // namespace desktop_testing
