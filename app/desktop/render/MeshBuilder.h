// Triangles of the engine's shapes (box, sphere, cylinder, capsule, a five-pointed star, the
// player's holding hand), flat-shaded: every face carries its own normal, so lighting shows
// the facets.
#pragma once

#include "app/desktop/render/Vertex.h"

#include <glm/mat4x4.hpp>
#include <string_view>
#include <vector>

namespace desktop {

class MeshBuilder {
public:
    explicit MeshBuilder(std::vector<Vertex>& out) : out_(out) {}

    // A shape of full extents `size` centred on `center`, placed by `world`.
    void add(std::string_view mesh, glm::vec3 center, glm::vec3 size, glm::vec3 colour,
             const glm::mat4& world);

    int segments = 12; // around round shapes

private:
    void box(const glm::mat4& m, glm::vec3 colour);
    void sphere(const glm::mat4& m, glm::vec3 colour);
    void cylinder(const glm::mat4& m, glm::vec3 colour);
    void capsule(const glm::mat4& m, glm::vec3 size, glm::vec3 colour);
    void star(const glm::mat4& m, glm::vec3 colour);
    void hand(const glm::mat4& m, glm::vec3 colour);
    void triangle(const glm::mat4& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 colour);

    std::vector<Vertex>& out_;
};

} // namespace desktop
