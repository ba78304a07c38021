// Props a figure carries, drawn in its right hand: a shape on a child of a figure (the trap
// she finds, the bowl she eats from) goes wherever that hand goes, however the scene placed
// it. A prop is thus either where it rests or in her hand, never in the air beside her.
#pragma once

#include <glm/mat4x4.hpp>
#include <optional>

namespace engine {
class SceneObject;
class Shape;
} // namespace engine

namespace desktop {

class HeldProps {
public:
    // The figure shape that carries the object, when one of its parents is a figure.
    static const engine::Shape* carrier(const engine::SceneObject& object);
    // Where the right hand of the figure is, in the world, at `seconds`.
    static glm::vec3 hand(const engine::Shape& figure, double seconds);
    // The world matrix to draw a carried object with; nothing when no figure carries it.
    static std::optional<glm::mat4> world(const engine::SceneObject& object, double seconds);
};

} // namespace desktop
