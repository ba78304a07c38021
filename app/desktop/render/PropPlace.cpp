#include "app/desktop/render/PropPlace.h"

#include "app/desktop/render/CameraView.h"
#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace desktop {
namespace {

struct SetIn {
    const char* prop;
    float depth; // metres down into what holds it
};

constexpr SetIn kSetIn[] = {
    {"m3l3SparkleOnCake", 0.1f}, // its foot on the cake's top: a quarter of it in
};

} // namespace

glm::mat4 PropPlace::world(const engine::SceneObject& object) {
    for (const engine::SceneObject* p = &object; p; p = p->parent())
        for (const SetIn& s : kSetIn)
            if (p->name() == s.prop)
                return glm::translate(glm::mat4(1), glm::vec3(0, -s.depth, 0)) *
                       world_matrix(object);
    return world_matrix(object);
}

} // namespace desktop
