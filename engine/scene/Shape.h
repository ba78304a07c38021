// What the desktop app draws for an object: a flat-shaded shape in one colour. Sizes are
// full extents in the object's frame, scaled by its scale.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {

class Shape : public Component {
    ENGINE_CLASS(Shape)
public:
    static void bind(ClassBuilder<Shape>& c);

    std::string mesh = "box"; // "box", "sphere", "cylinder", "capsule", "star", "hand"
    glm::vec3 center = {0, 0, 0};
    glm::vec3 size = {1, 1, 1};
    glm::vec4 colour = {0.8f, 0.8f, 0.8f, 1};
};

} // namespace engine
