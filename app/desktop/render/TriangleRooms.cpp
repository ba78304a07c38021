/*
 * Finds the room boxes that a triangle's bounding box comes near and packs the answer into one
 * float, which tag writes to all three corners. Zero, positive, -1 and below -1 tell the cases
 * apart.
 */
#include "app/desktop/render/TriangleRooms.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

namespace desktop {

float TriangleRooms::pair(int a, int b) {
    // Starting at 2 keeps clear of kAskGrid: pair(0, 0) is -2. b must stay below kMostRooms, or
    // two pairs would share a code.
    return -static_cast<float>(2 + a * kMostRooms + b);
}

float TriangleRooms::of(const Vertex& a, const Vertex& b, const Vertex& c) const {
    const glm::vec3 lo = glm::min(a.position, glm::min(b.position, c.position));
    const glm::vec3 hi = glm::max(a.position, glm::max(b.position, c.position));
    int touched[2] = {-1, -1};
    int n = 0;
    bool inside = false;
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        const RoomLight& r = rooms_[i];
        const bool apart = glm::any(glm::lessThan(hi, r.lo - kMargin)) ||
                           glm::any(glm::greaterThan(lo, r.hi + kMargin));
        if (apart) continue;
        if (n == 2) return kAskGrid;
        touched[n++] = static_cast<int>(i);
        // Holds for the latest room only, which is enough, as it is read only when n is 1.
        inside = glm::all(glm::greaterThanEqual(lo, r.lo + kMargin)) &&
                 glm::all(glm::lessThanEqual(hi, r.hi - kMargin));
    }
    if (n == 0) return kNone;
    if (n == 1 && inside) return static_cast<float>(touched[0] + 1);
    return pair(touched[0], n == 2 ? touched[1] : touched[0]);
}

void TriangleRooms::tag(std::vector<Vertex>& vertices, std::size_t first) const {
    for (std::size_t i = first; i + 2 < vertices.size(); i += 3) {
        const float room = of(vertices[i], vertices[i + 1], vertices[i + 2]);
        vertices[i].room = vertices[i + 1].room = vertices[i + 2].room = room;
    }
}

} // namespace desktop
