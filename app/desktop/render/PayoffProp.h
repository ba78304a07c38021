// What each ending's prank comes down to, which its payoff keeps in frame beside her face:
// the trap in her hand, the bowl and the pizza she eats from, the broken set, the bed her
// dress is gone from, the oil she slipped on, the pillow over the pin, the empty cupboard,
// the cake with its sparkler, the spider in her hand.
#pragma once

#include <glm/vec3.hpp>
#include <optional>

namespace engine {
class Camera;
class SceneObject;
class Shape;
} // namespace engine

namespace desktop {

class PayoffProp {
public:
    // The prop of the ending the camera films, nearest her; nothing for another camera.
    static const engine::SceneObject* of(const engine::Camera& camera, const engine::Shape& her);
    // Where it is drawn: the middle of its shapes, in her hand for one she holds (her hand
    // at rest, so the frame does not shake with it).
    static std::optional<glm::vec3> middle(const engine::SceneObject& prop);
};

} // namespace desktop
