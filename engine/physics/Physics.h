// engine/physics: colliders in a Bullet collision world, ray casts, triggers, the character
// capsule. The physics world: every collider of the scene in a Bullet collision world (no
// dynamics). Closest-hit ray casts; trigger enter/exit and collision enter, computed in
// the fixed step and delivered to the behaviours on both objects; the character motors
// moved as capsules that slide, step up and fall.
#pragma once

#include "engine/core/SceneObject.h"

#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class CharacterMotor;
class Collider;
class Scene;

// What a ray met: the object and its collider, with the object's tag and name read from it
// when asked. It points into the loaded scene, so it is used within the frame it was cast
// in and kept by no one past it (a scene load frees what it points at).
struct RayHit {
    SceneObject* object = nullptr;
    Collider* collider = nullptr;
    float distance = 0;
    glm::vec3 point = {0, 0, 0};

    std::string_view tag() const { return object->tag(); }
    std::string_view name() const { return object->name(); }
};

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Builds the world from every collider of the scene (active or not).
    void load(Scene& scene);
    void unload();

    // One fixed step: colliders follow their objects, character motors move, and trigger
    // and collision events go to the behaviours of both objects.
    void step(double seconds);

    // The nearest solid collider along the ray, within max_distance. Triggers, disabled
    // colliders, inactive objects, and a collider the ray starts inside are not reported.
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                  float max_distance = kInfinity) const;

    // Nothing solid between the two points (the colliders of `ignore` and its children left
    // out, and those holding either point: the eye inside its own head, the target's body).
    bool clear_line(glm::vec3 from, glm::vec3 to, const SceneObject* ignore = nullptr) const;

    // Where the motor's object, put at `feet` and standing still, comes to rest in the next
    // step and stays: out of what it overlaps and onto the ground within a step below. None
    // when it would be wedged there or find no ground. Moves nothing.
    std::optional<glm::vec3> rest_spot(const CharacterMotor& motor, glm::vec3 feet) const;

private:
    struct World;
    std::unique_ptr<World> world_;
};

} // namespace engine
