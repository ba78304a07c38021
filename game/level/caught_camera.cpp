#include "game/level/caught_camera.h"

#include "engine/Engine.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {
constexpr float kChest = 1.0f;    // the point between them the camera looks at
constexpr float kClearing = 0.3f; // open space kept beyond the camera
constexpr int kBearings = 12;     // spots tried round the pair, from the scene's own
} // namespace

void caught_camera::bind(engine::ClassBuilder<caught_camera>& c) {
    c.field("kid", &caught_camera::kid);
    c.field("madam", &caught_camera::madam);
    c.field("distance", &caught_camera::distance);
    c.field("height", &caught_camera::height);
}

void caught_camera::start() {
    engine::SceneObject& self = object();
    const glm::vec3 middle = (kid->position() + madam->position()) * 0.5f + glm::vec3(0, kChest, 0);
    glm::vec3 away = self.position() - middle;
    away.y = 0;
    if (glm::length(away) < 1e-3f) away = {1, 0, 0};
    away = glm::normalize(away);
    const engine::Physics& physics = engine().physics();
    // The scene's own bearing first, then round both ways; nearer when nothing farther is open.
    for (float reach : {distance, distance * 0.7f, distance * 0.45f})
        for (int i = 0; i < kBearings; ++i) {
            const int step = (i + 1) / 2 * (i % 2 ? 1 : -1);
            const float turn = glm::radians(360.0f / kBearings * static_cast<float>(step));
            const glm::vec3 flat = glm::angleAxis(turn, glm::vec3(0, 1, 0)) * away;
            const glm::vec3 spot = middle + flat * reach + glm::vec3(0, height - kChest, 0);
            const glm::vec3 to_spot = spot - middle;
            const float length = glm::length(to_spot);
            if (physics.raycast(middle, to_spot / length, length + kClearing)) continue;
            self.set_position(spot);
            self.set_rotation(glm::quatLookAt(-glm::normalize(middle - spot), glm::vec3(0, 1, 0)));
            return;
        }
}

} // namespace game
