/*
 * Lays a grid over the rooms' floor plan and packs into each cell the indices of the rooms that
 * touch it, as bytes within four words. The constructor sizes the grid and then adds the rooms in
 * index order, which keeps each cell's list ascending. The lookups read the same texels back with
 * the same origin and scale, so a point's rooms can be found without the GPU.
 */
#include "app/desktop/render/RoomGrid.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace desktop {
namespace {

glm::vec2 plan(glm::vec3 p) {
    return {p.x, p.z};
}

// Byte 5, for example, is in word 1, shifted down by 8 bits.
std::uint32_t byte_at(const std::uint32_t* cell, int b) {
    return (cell[b / 4] >> (b % 4 * 8)) & 0xffu;
}

void set_byte(std::uint32_t* cell, int b, std::uint32_t v) {
    const int shift = b % 4 * 8;
    cell[b / 4] = (cell[b / 4] & ~(0xffu << shift)) | (v << shift);
}

} // namespace

RoomGrid::RoomGrid(const std::vector<RoomLight>& rooms) : rooms_(static_cast<int>(rooms.size())) {
    // The grid keeps its default size of 1 by 1, so four zero words make one cell that lists no
    // room.
    if (rooms.empty()) {
        texels_.assign(4, 0);
        return;
    }
    glm::vec2 lo = plan(rooms[0].lo), hi = plan(rooms[0].hi);
    for (const RoomLight& r : rooms) {
        lo = glm::min(lo, plan(r.lo));
        hi = glm::max(hi, plan(r.hi));
    }
    const glm::vec2 extent = hi - lo;
    // Two cells a side are held back for the spare border and rounding up. A 20 m plan keeps cells
    // of 0.25 m, while a 63 m one gets 63 / 126 = 0.5 m.
    const float cell =
        std::max(kCell, std::max(extent.x, extent.y) / static_cast<float>(kMostCells - 2));
    scale_ = 1 / cell;
    // A spare cell all round, so a box's margin never reaches off the grid.
    origin_ = lo - glm::vec2(cell);
    // A 10 m side with 0.25 m cells measures 41 cells from the origin, and gets 42.
    cells_ = glm::ivec2(glm::ceil((hi - origin_) * scale_)) + 1;
    texels_.assign(static_cast<std::size_t>(cells_.x) * static_cast<std::size_t>(cells_.y) * 4, 0);
    const glm::ivec2 last = cells_ - 1;
    for (int i = 0; i < rooms_; ++i) {
        const glm::ivec2 from = glm::clamp(
            glm::ivec2(glm::floor((plan(rooms[i].lo) - kMargin - origin_) * scale_)), {0, 0}, last);
        const glm::ivec2 to = glm::clamp(
            glm::ivec2(glm::floor((plan(rooms[i].hi) + kMargin - origin_) * scale_)), {0, 0}, last);
        for (int z = from.y; z <= to.y; ++z)
            for (int x = from.x; x <= to.x; ++x) {
                std::uint32_t* c = &texels_[(static_cast<std::size_t>(z) * cells_.x + x) * 4];
                const std::uint32_t count = byte_at(c, 0);
                if (count == kEvery) continue;
                // Fifteen indices and the count fill the sixteen bytes, so a sixteenth room turns
                // the count into kEvery. The indices already written stay but are no longer read.
                if (count == kSlots) {
                    set_byte(c, 0, kEvery);
                    continue;
                }
                // The index must fit in one byte; RoomLights::of stops at 32 rooms.
                set_byte(c, static_cast<int>(count) + 1, static_cast<std::uint32_t>(i));
                set_byte(c, 0, count + 1);
            }
    }
}

std::optional<glm::ivec2> RoomGrid::cell_of(glm::vec3 p) const {
    // The range is tested on floats, before the cast, because a far point's cell number may not
    // fit an int.
    const glm::vec2 at = glm::floor((plan(p) - origin_) * scale_);
    if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(cells_.x) ||
        at.y >= static_cast<float>(cells_.y))
        return std::nullopt;
    return glm::ivec2(at);
}

std::vector<int> RoomGrid::rooms_at(glm::vec3 p) const {
    std::vector<int> out;
    const std::optional<glm::ivec2> at = cell_of(p);
    if (!at) return out;
    const std::uint32_t* c = &texels_[(static_cast<std::size_t>(at->y) * cells_.x + at->x) * 4];
    const std::uint32_t count = byte_at(c, 0);
    if (count == kEvery) {
        for (int i = 0; i < rooms_; ++i)
            out.push_back(i);
        return out;
    }
    for (int k = 0; k < static_cast<int>(count); ++k)
        out.push_back(static_cast<int>(byte_at(c, k + 1)));
    return out;
}

} // namespace desktop
