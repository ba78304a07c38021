// Where the player can stand to look at something: a point of the walkable mesh from
// which the eye is at most `reach` from the target with nothing solid in between. The
// runner's `goto` puts the player there.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {
class Navigation;
class Physics;
class SceneObject;
} // namespace engine

namespace app {

struct ViewQuery {
    glm::vec3 target = {0, 0, 0};
    const engine::SceneObject* target_object = nullptr; // its own surface does not block
    const engine::SceneObject* player = nullptr;        // nor do the player's colliders
    glm::vec3 eye_offset = {0, 1.6f, 0};                // eye above the feet
    glm::vec3 close_to = {0, 0, 0};                     // of the spots, the one nearest this
    float reach = 1.5f;
    std::function<bool(glm::vec3 feet)> allowed; // when set, spots it turns down are skipped
    // When set, where the player put at those feet comes to stand (none: it cannot stand
    // there): the spot is checked, and given, as it will be.
    std::function<std::optional<glm::vec3>(glm::vec3 feet)> stand;
    // The target must be the first thing the aim ray meets, cast as the game casts it (from
    // the eye, without end, nothing left out); otherwise an unblocked line will do.
    bool by_aim_ray = false;
};

// Rings round the target, 0.5 m to `reach` across in 0.25 m steps, 24 bearings each.
std::optional<glm::vec3> find_view_spot(const engine::Navigation& nav,
                                        const engine::Physics& physics, const ViewQuery& q);

// The centre of the object's collider, or its position when it has none.
glm::vec3 collider_centre(const engine::SceneObject& o);

struct ViewAngles {
    float yaw, pitch; // degrees, as CharacterMotor::set_view takes them
};
ViewAngles view_angles(glm::vec3 eye, glm::vec3 target);

// Whether a ray from the eye through the target point meets the target object first.
bool aims_at(const engine::Physics& physics, glm::vec3 eye, glm::vec3 target,
             const engine::SceneObject& target_object);

// Whether the eye sees the target point: clear, or the first thing hit is the target.
bool sees(const engine::Physics& physics, glm::vec3 eye, glm::vec3 target,
          const engine::SceneObject* target_object, const engine::SceneObject* player);

} // namespace app
