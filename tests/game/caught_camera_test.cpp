// The caught scene's camera finds a spot in the open from which both the teacher and the
// player are seen: against a wall it turns round them rather than look from inside it.
#include "GameFixture.h"

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

using namespace testing_support;

namespace {

struct CaughtCameraCase {
    const char* what;
    bool wall; // a wall across the scene's own bearing, 1.5 m off
};

TEST_F(GameFixture, TheCaughtCameraStandsInTheOpenAndLooksAtThePair) {
    for (CaughtCameraCase c :
         {CaughtCameraCase{"open floor", false}, CaughtCameraCase{"wall", true}}) {
        Json objects = {{{"name", "Floor"},
                         {"position", {0, -0.05, 0}},
                         {"components", {{{"class", "Collider"}, {"size", {20, 0.1, 20}}}}}},
                        {{"name", "Caught"},
                         {"active", false},
                         {"children",
                          {{{"name", "kid"}},
                           {{"name", "madam"}, {"position", {0, 0, 0.6}}},
                           {{"name", "cam"},
                            {"position", {1.8, 1.8, 2.2}},
                            {"components",
                             {{{"class", "caught_camera"},
                               {"kid", "/Caught/kid"},
                               {"madam", "/Caught/madam"}}}}}}}}};
        if (c.wall)
            objects.push_back({{"name", "Wall"},
                               {"position", {1.2, 1.5, 1.2}},
                               {"rotation", {0, 45, 0}},
                               {"components", {{{"class", "Collider"}, {"size", {6, 3, 0.2}}}}}});
        load({{"objects", objects}});
        frames(1);
        at("/Caught").set_active(true);
        frames(1);
        const glm::vec3 cam = at("/Caught/cam").position(), middle = {0, 1.0f, 0.3f};
        const glm::vec3 to_cam = cam - middle;
        EXPECT_FALSE(
            engine_->physics().raycast(middle, glm::normalize(to_cam), glm::length(to_cam) + 0.3f))
            << c.what;
        EXPECT_GT(glm::dot(at("/Caught/cam").forward(), glm::normalize(-to_cam)), 0.999f) << c.what;
        EXPECT_NEAR(cam.y, 1.7f, 1e-4) << c.what;
        if (!c.wall) { // the scene's own bearing, at its distance
            EXPECT_NEAR(glm::length(glm::vec2(to_cam.x, to_cam.z)), 2.8f, 1e-3);
            EXPECT_GT(to_cam.x, 0);
            EXPECT_GT(to_cam.z, 0);
        }
    }
}

} // namespace
