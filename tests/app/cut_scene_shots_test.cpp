// The cut scenes of the real house as their cameras show them: through every shot the camera
// stands in the open, never inside a wall or a piece of furniture, and sees the teacher with
// nothing solid in between.
#include "app/session/FrameDriver.h"
#include "app/session/Session.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "tests/app/SceneTree.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Solid {
    const engine::SceneObject* object;
    glm::vec3 center, half;
};

// The still boxes of the house: walls, floors, furniture (door leaves swing and are left out).
std::vector<Solid> solids(const engine::SceneObject& root) {
    std::vector<Solid> out;
    for (const engine::SceneObject* o : testing_tree::subtree(root)) {
        const auto* col = o->get<engine::Collider>();
        if (!col || col->dynamic || col->is_trigger || col->shape != "box") continue;
        out.push_back({o, col->center, col->size * o->scale() * 0.5f});
    }
    return out;
}

// Within the box, or nearer its faces than the camera's near plane.
bool inside(const Solid& s, glm::vec3 p) {
    const glm::vec3 local =
        glm::inverse(s.object->rotation()) * (p - s.object->position()) - s.center;
    const float margin = 0.05f;
    return std::abs(local.x) < s.half.x + margin && std::abs(local.y) < s.half.y + margin &&
           std::abs(local.z) < s.half.z + margin;
}

struct Shot {
    const char* what;
    const char* scene_object; // the cut scene, activated as the game does
    const char* camera;
    const char* teacher; // her object; the camera looks at its child "focus"
    double seconds;      // the cut scene's length
    friend void PrintTo(const Shot& s, std::ostream* os) { *os << s.what; }
};

struct CutSceneShots : ::testing::TestWithParam<Shot> {};

TEST_P(CutSceneShots, TheCameraStandsInTheOpenAndSeesTheTeacherThroughout) {
    const Shot& shot = GetParam();
    app::SessionOptions options;
    options.nav_cache_dir = "";
    auto engine = app::make_engine(options);
    engine->load_scene_now("game_play");
    engine::Scene& scene = engine->scene();
    const auto house = solids(*scene.at_path("/House"));
    scene.at_path(shot.scene_object)->set_active(true);
    const engine::SceneObject* camera = scene.at_path(shot.camera);
    const engine::SceneObject* teacher = scene.at_path(shot.teacher);
    ASSERT_TRUE(camera && teacher);
    const engine::SceneObject* focus = teacher->child("focus");
    ASSERT_TRUE(focus);

    app::FrameDriver driver(*engine, 50);
    int walled = 0, hidden = 0, frames = 0;
    std::string first_wall, first_hidden;
    while (driver.seconds() < shot.seconds) {
        driver.frame();
        if (++frames % 5) continue;
        const glm::vec3 eye = camera->position();
        for (const Solid& s : house)
            if (inside(s, eye)) {
                if (!walled++)
                    first_wall = s.object->path() + " at " + std::to_string(driver.seconds());
                break;
            }
        if (!engine->physics().clear_line(eye, focus->position(), teacher) && !hidden++)
            first_hidden = std::to_string(driver.seconds());
    }
    EXPECT_EQ(walled, 0) << "the camera first stands in " << first_wall;
    EXPECT_EQ(hidden, 0) << "the teacher is first hidden at " << first_hidden << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Mode2, CutSceneShots,
    ::testing::Values(
        Shot{"m2l1_intro", "/CutScenes/M2l1_cut_scene", "/CutScenes/M2l1_cut_scene/M2l1_intro_cam",
             "/CutScenes/M2l1_cut_scene/M2l1_intro_teacher", 12},
        Shot{"m2l2_intro", "/CutScenes/M2l2_cut_scene", "/CutScenes/M2l2_cut_scene/M2l2_intro_cam",
             "/CutScenes/M2l2_cut_scene/M2l2_intro_teacher", 17},
        Shot{"m2l3_intro", "/CutScenes/M2l3_cut_scene", "/CutScenes/M2l3_cut_scene/M2l3_intro_cam",
             "/CutScenes/M2l3_cut_scene/M2l3_intro_teacher", 27},
        Shot{"m2l1_final", "/FinalCutScenes/M2_l1_finalCutScene",
             "/FinalCutScenes/M2_l1_finalCutScene/M2l1_final_cam",
             "/FinalCutScenes/M2_l1_finalCutScene/M2l1_final_teacher", 22},
        Shot{"m2l2_final", "/FinalCutScenes/M2_l2_finalCutScene",
             "/FinalCutScenes/M2_l2_finalCutScene/M2l2_final_cam",
             "/FinalCutScenes/M2_l2_finalCutScene/M2l2_final_teacher", 22},
        Shot{"m2l3_final", "/FinalCutScenes/M2_l3_finalCutScene",
             "/FinalCutScenes/M2_l3_finalCutScene/M2l3_final_cam",
             "/FinalCutScenes/M2_l3_finalCutScene/M2l3_final_teacher", 7}));

} // namespace
