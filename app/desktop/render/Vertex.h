// One corner of a flat-shaded triangle, as the shaders read it.
#pragma once

#include <glm/vec3.hpp>

namespace desktop {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 colour;
    float material = 0; // a Pattern's number: 0 is flat colour
    float room = 0;     // whose lamp lights it (TriangleRooms)
};

} // namespace desktop
