// Where a still prop is drawn: where its object stands, but for a stick the scene stands on
// the top of what holds it, which is drawn set into it (the sparkler, a quarter of its length
// down in the cake). Only the drawing moves.
#pragma once

#include <glm/mat4x4.hpp>

namespace engine {
class SceneObject;
}

namespace desktop {

class PropPlace {
public:
    static glm::mat4 world(const engine::SceneObject& object);
};

} // namespace desktop
