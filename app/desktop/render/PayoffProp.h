// What each ending's prank comes down to, which its payoff keeps in frame beside her face:
// the trap in her hand, the bowl and the pizza she eats from, the broken set, the bed her
// dress is gone from, the oil she slipped on, the pillow over the pin, the empty cupboard,
// the cake with its sparkler, the spider in her hand.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Camera;
class SceneObject;
class Shape;
} // namespace engine

namespace desktop {

struct FigurePart;

class PayoffProp {
public:
    // The prop of the ending the camera films, nearest her; nothing for another camera.
    static const engine::SceneObject* of(const engine::Camera& camera, const engine::Shape& her);
    // Where it is drawn: the middle of its shapes, or for one she holds her hand in `pose`
    // (hers, drawn with `drawn`).
    static glm::vec3 middle(const engine::SceneObject& prop, const engine::Shape& her,
                            const glm::mat4& drawn, const std::vector<FigurePart>& pose);
};

} // namespace desktop
