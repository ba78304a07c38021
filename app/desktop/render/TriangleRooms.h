// Which rooms' lamps can light a triangle, worked out once on the CPU from its corners rather
// than per pixel: a triangle wholly inside one lit room's box and near no other is lit by
// that lamp alone, untested; one clear of every box by none; one reaching into one or two
// boxes tests those two pixel by pixel; only the few near three or more leave it to the
// shader's floor-plan grid. The same lamps add up in the same order: the same picture.
#pragma once

#include "app/desktop/render/RoomLights.h"
#include "app/desktop/render/Vertex.h"

#include <cstddef>
#include <vector>

namespace desktop {

class TriangleRooms {
public:
    // Vertex::room: no room, or the shader's grid; the room's index + 1 when alone; a pair's
    // code below -1.
    static constexpr float kNone = 0.0f, kAskGrid = -1.0f;
    static constexpr int kMostRooms = RoomLights::kMost;
    // Rooms a and b, lowest first, tested pixel by pixel (b == a: a alone).
    static float pair(int a, int b);
    // Nearer a box's face than this, a corner's pixels may fall either side of it.
    static constexpr float kMargin = 1e-3f;

    explicit TriangleRooms(std::vector<RoomLight> rooms) : rooms_(std::move(rooms)) {}

    float of(const Vertex& a, const Vertex& b, const Vertex& c) const;
    // Every whole triangle from `first` on.
    void tag(std::vector<Vertex>& vertices, std::size_t first = 0) const;

private:
    std::vector<RoomLight> rooms_;
};

} // namespace desktop
