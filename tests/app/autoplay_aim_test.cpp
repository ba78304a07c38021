#include "app/autoplay/Aiming.h"

#include "../engine/NavScenes.h"
#include "../engine/Probe.h"

#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

using namespace testing_support;

namespace {

// A small box 2 m in front of the eye, its middle hidden by a narrower board just before it.
std::string box_behind_a_board(float board_x, float board_width) {
    return floor_box() + ", " +
           box("target", vec(0, 1, 0), vec(0.4f, 0.1f, 0.2f), R"(, "dynamic": true)") + ", " +
           box("board", vec(board_x, 1, -0.3f), vec(board_width, 0.6f, 0.05f));
}

struct AimPoint : EngineFixture {
    const glm::vec3 eye{0, 1, -2};
    bool first_hit(glm::vec3 p) {
        const glm::vec3 d = glm::normalize(p - eye);
        const auto hit = engine_->physics().raycast(eye, d, 5);
        return hit && hit->object == engine_->scene().at_path("/target");
    }
};

TEST_F(AimPoint, AimsPastAnEdgeThatHidesTheMiddle) {
    load(scene(box_behind_a_board(-0.1f, 0.3f))); // hides x -0.25 .. 0.05 of the box
    const engine::SceneObject& target = *engine_->scene().at_path("/target");
    ASSERT_FALSE(first_hit(glm::vec3(0, 1, 0)));
    const glm::vec3 p = app::aim_point(engine_->physics(), eye, target);
    EXPECT_TRUE(first_hit(p));
    EXPECT_GT(p.x, 0.05f);
}

TEST_F(AimPoint, AimsAtTheMiddleWhenItIsInSightOrNothingIs) {
    load(scene(box_behind_a_board(3, 0.3f))); // the board well aside
    const engine::SceneObject& target = *engine_->scene().at_path("/target");
    EXPECT_EQ(app::aim_point(engine_->physics(), eye, target), glm::vec3(0, 1, 0));
    load(scene(box_behind_a_board(0, 2))); // the board hides it all
    EXPECT_EQ(app::aim_point(engine_->physics(), eye, *engine_->scene().at_path("/target")),
              glm::vec3(0, 1, 0));
}

} // namespace
