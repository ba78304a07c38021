// The guarded eye of a following camera in a small room: it keeps clear of walls, ceilings
// and tall furniture on every side, not only along its line to her, and low furniture
// between them leaves it where it is.
#include "DesktopFixture.h"
#include "app/desktop/render/CameraGuard.h"
#include "app/desktop/render/SceneShapes.h"
#include "engine/scene/Camera.h"
#include "game/GameClasses.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace desktop_testing {
namespace {

using desktop::CameraGuard;

struct Case {
    const char* what;
    glm::vec3 her, camera;
    bool moves; // whether the eye is drawn from elsewhere than the camera
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }
};

// A room x 0..6, z 0..6, ceiling at y 3, with a wall across at x 3 that leaves a gap at
// z 5..6; a bookshelf and a table stand in it.
constexpr const char* kRoom = R"({"objects": [
  {"name": "Walls", "children": [
    {"name": "Across", "position": [3, 1.5, 2.5], "components": [
      {"class": "Shape", "size": [0.2, 3, 5]}, {"class": "Collider", "size": [0.2, 3, 5]}]}]},
  {"name": "Upstairs", "children": [{"name": "Floors", "children": [
    {"name": "Slab", "position": [3, 3.05, 3], "components": [
      {"class": "Shape", "size": [6, 0.1, 6]}, {"class": "Collider", "size": [6, 0.1, 6]}]}]}]},
  {"name": "Bookshelf", "position": [1, 1, 1], "components": [
    {"class": "Shape", "size": [1, 2, 0.35]}, {"class": "Collider", "size": [1, 2, 0.35]}]},
  {"name": "Table", "position": [5, 0.375, 1], "components": [
    {"class": "Shape", "size": [1, 0.75, 1]}, {"class": "Collider", "size": [1, 0.75, 1]}]},
  {"name": "Her", "position": [0, 0, 0], "children": [{"name": "focus", "position": [0, 0.9, 0]}]},
  {"name": "teacher", "position": [4.5, 0, 4], "components": [
    {"class": "Shape", "mesh": "capsule", "size": [0.5, 1.7, 0.5], "center": [0, 0.85, 0]},
    {"class": "Animator"}]},
  {"name": "Cam", "components": [{"class": "Camera"},
    {"class": "camera_follow", "target": "/Her/focus"}]}
]})";

float clearance(glm::vec3 p, const std::vector<desktop::WallBox>& boxes) {
    float d = 1e9f;
    for (const desktop::WallBox& b : boxes)
        d = std::min(d, glm::length(glm::max(glm::max(b.lo - p, p - b.hi), glm::vec3(0))));
    return d;
}

struct CameraGuardTest : DesktopFixture, ::testing::WithParamInterface<Case> {
    void SetUp() override {
        DesktopFixture::SetUp();
        game::register_game_classes();
        load(kRoom);
        shapes.reset(engine_->scene());
        boxes = CameraGuard::walls(shapes.still());
    }
    desktop::SceneShapes shapes;
    std::vector<desktop::WallBox> boxes;
};

TEST_F(CameraGuardTest, KeepsWallsSlabsAndTallFurnitureButNotTables) {
    EXPECT_EQ(boxes.size(), 3u) << "the wall, the slab and the bookshelf";
}

// The camera swings through the teacher standing by: the eye goes over her head.
TEST_F(CameraGuardTest, AnEyeInsideAFigureIsDrawnOverHerHead) {
    const auto figures = shapes.figures();
    ASSERT_EQ(figures.size(), 1u);
    at("/Her").set_position({4.5f, 0, 2.5f});
    const auto* camera = engine::Camera::active(engine_->scene());
    for (const glm::vec3 through : {glm::vec3(4.5f, 1.4f, 4), glm::vec3(4.7f, 1.2f, 4.1f)}) {
        at("/Cam").set_position(through);
        const glm::vec3 eye = CameraGuard::eye(*camera, boxes, figures);
        EXPECT_EQ(glm::vec2(eye.x, eye.z), glm::vec2(through.x, through.z));
        EXPECT_GE(eye.y, 1.7f + CameraGuard::kClearance - 0.1f) << "over her head";
    }
    at("/Cam").set_position({5.5f, 1.4f, 4});
    EXPECT_EQ(CameraGuard::eye(*camera, boxes, figures), glm::vec3(5.5f, 1.4f, 4))
        << "a step beside her";
}

TEST_P(CameraGuardTest, TheEyeKeepsItsClearance) {
    const Case& c = GetParam();
    at("/Her").set_position(c.her);
    at("/Cam").set_position(c.camera);
    const glm::vec3 eye = CameraGuard::eye(*engine::Camera::active(engine_->scene()), boxes);
    const glm::vec3 focus = c.her + glm::vec3(0, 0.9f, 0);
    if (!c.moves) {
        EXPECT_EQ(eye, c.camera);
        return;
    }
    EXPECT_NE(eye, c.camera);
    EXPECT_GE(clearance(eye, boxes), CameraGuard::kClearance - 1e-3f);
    // On the line from her to the camera, so it still looks at her as the camera would.
    const glm::vec3 along = glm::normalize(c.camera - focus);
    EXPECT_LT(glm::length(glm::cross(eye - focus, along)), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Room, CameraGuardTest,
    ::testing::Values(Case{"in_the_open", {4.5f, 0, 3}, {5.2f, 2.2f, 4.5f}, false},
                      Case{"behind_the_wall", {4.5f, 0, 3}, {1.5f, 2, 3}, true},
                      Case{"a_hand_off_the_wall_on_her_side", {5.5f, 0, 2}, {3.2f, 2, 3.5f}, true},
                      Case{"under_the_ceiling", {4.5f, 0, 3}, {5.5f, 2.9f, 4.5f}, true},
                      Case{"behind_the_bookshelf", {1, 0, 3}, {1, 1.6f, 0.4f}, true},
                      Case{"low_over_the_table", {4.2f, 0, 2}, {5.4f, 1.0f, 0.6f}, false}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.what); });

} // namespace
} // namespace desktop_testing
