// Props a figure carries, drawn in its right hand: a shape on a child of a figure (the trap
// she finds, the bowl she eats from) goes wherever that hand goes, however the scene placed
// it; a second one shown with it (the spider under the book she took up) in her left. A prop of the
// level she brings in during an intro (her dress, laid on her bed) is in her hand until she bends
// to put it down, hanging from it. A prop is thus either where it rests or in her hand, never in
// the air beside her, nor where she has yet to put it.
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
    // The figure shape that carries the object: one of its parents, or the walker bringing
    // it in.
    static const engine::Shape* carrier(const engine::SceneObject& object);
    // Where the right (or left) hand of the figure is, in the world, at `seconds`.
    static glm::vec3 hand(const engine::Shape& figure, double seconds, bool left = false);
    // Whether a carried object is in the left hand (a second one shown in her hands).
    static bool in_left_hand(const engine::SceneObject& object);
    // The world matrix to draw a carried object with; nothing when no figure carries it.
    static std::optional<glm::mat4> world(const engine::SceneObject& object, double seconds);
};

} // namespace desktop
