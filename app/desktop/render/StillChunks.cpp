/*
 * Groups a range of triangles by grid cell so that whole groups can be left out of a draw. split
 * reorders the vertices in place and returns a chunk with bounds for each occupied cell; visible
 * tests those bounds against the view. Chunks index the reordered list, so upload it after split.
 */
#include "app/desktop/render/StillChunks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>

namespace desktop {

std::vector<Chunk> StillChunks::split(std::vector<Vertex>& vertices, GLint first, GLsizei count) {
    struct Triangle {
        std::array<int, 3> cell; // y, z, x: a storey's rows together
        std::size_t at;
    };
    std::vector<Triangle> triangles;
    const auto begin = static_cast<std::size_t>(first);
    // Rounded down to whole triangles: a count of 10 covers 9 vertices, and the last keeps its
    // place outside the chunks.
    const std::size_t end = begin + static_cast<std::size_t>(count) / 3 * 3;
    for (std::size_t i = begin; i < end; i += 3) {
        const glm::vec3 middle =
            (vertices[i].position + vertices[i + 1].position + vertices[i + 2].position) / 3.0f;
        // Floor, not a plain cast, which would put -0.5 and 0.5 in the same cell.
        const glm::vec3 c = glm::floor(middle / kSide);
        triangles.push_back(
            {{static_cast<int>(c.y), static_cast<int>(c.z), static_cast<int>(c.x)}, i});
    }
    std::stable_sort(triangles.begin(), triangles.end(),
                     [](const Triangle& a, const Triangle& b) { return a.cell < b.cell; });
    std::vector<Vertex> ordered;
    ordered.reserve(end - begin);
    std::vector<Chunk> chunks;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const auto at = static_cast<GLint>(begin + ordered.size());
        // The inverted infinite bounds let the first vertex set both corners.
        if (t == 0 || triangles[t].cell != triangles[t - 1].cell)
            chunks.push_back({at, 0, glm::vec3(INFINITY), glm::vec3(-INFINITY)});
        Chunk& chunk = chunks.back();
        for (std::size_t k = 0; k < 3; ++k) {
            // Bounds come from the vertices, not the cell, so a triangle reaching past its cell is
            // still enclosed.
            const Vertex& v = vertices[triangles[t].at + k];
            chunk.lo = glm::min(chunk.lo, v.position);
            chunk.hi = glm::max(chunk.hi, v.position);
            ordered.push_back(v);
        }
        chunk.count += 3;
    }
    std::copy(ordered.begin(), ordered.end(),
              vertices.begin() + static_cast<std::ptrdiff_t>(begin));
    return chunks;
}

void StillChunks::visible(const std::vector<Chunk>& chunks, const Frustum& view,
                          std::vector<DrawSpan>& out) {
    out.clear();
    for (const Chunk& c : chunks) {
        if (!view.may_see(c.lo, c.hi)) continue;
        // Adjoining chunks merge into one draw: 0-29 and 30-41 become first 0, count 42.
        if (!out.empty() && out.back().first + out.back().count == c.first)
            out.back().count += c.count;
        else
            out.push_back({c.first, c.count});
    }
}

} // namespace desktop
