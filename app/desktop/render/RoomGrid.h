// Which lit rooms can hold a point, from a coarse grid over the house's floor plan (x and z).
// Each cell lists, lowest first, the rooms whose boxes reach into it, so the scene shader
// tests a fragment against its cell's few rooms rather than every room, in the same order.
#pragma once

#include "app/desktop/render/RoomLights.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace desktop {

class RoomGrid {
public:
    static constexpr float kCell = 0.25f;  // metres a side, where the plan allows
    static constexpr int kMostCells = 128; // a side; a larger plan gets larger cells
    static constexpr int kSlots = 15;      // the room indices a cell holds
    // A cell's count when more rooms reach into it than it holds: test every room.
    static constexpr std::uint32_t kEvery = 255;
    // A box this near a cell is listed in it: far more than the rounding in finding a
    // point's cell (the shader's floor may land either side of a boundary), far less than
    // a cell, so no room is missed and few are tested for nothing.
    static constexpr float kMargin = 0.01f;

    explicit RoomGrid(const std::vector<RoomLight>& rooms);

    glm::vec2 origin() const { return origin_; } // the grid's corner at its lowest x and z
    float scale() const { return scale_; }       // cells per metre
    glm::ivec2 cells() const { return cells_; }
    // Four words a cell, a row (x) after another (z), for an RGBA32UI texture. Its bytes,
    // lowest first: the count (or kEvery), then the rooms' indices.
    const std::vector<std::uint32_t>& texels() const { return texels_; }

    // The cell holding a point, found as the shader finds it; none outside the grid, where
    // no room reaches.
    std::optional<glm::ivec2> cell_of(glm::vec3 p) const;
    // The rooms the shader tests for a point, in its order.
    std::vector<int> rooms_at(glm::vec3 p) const;

private:
    glm::vec2 origin_{0, 0};
    float scale_ = 1 / kCell;
    glm::ivec2 cells_{1, 1};
    int rooms_ = 0;
    std::vector<std::uint32_t> texels_;
};

} // namespace desktop
