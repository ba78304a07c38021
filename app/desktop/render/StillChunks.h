// The still house in pieces a few metres a side, so that a frame draws, and runs the vertex
// shader on, only the pieces its view can hold. A range's triangles are ordered piece by
// piece (each piece keeping their order), and each piece keeps the bounds of its triangles
// whole, so a triangle reaching out of its piece still shows wherever it does.
#pragma once

#include "app/desktop/render/Frustum.h"
#include "app/desktop/render/Vertex.h"

#include <GL/glcorearb.h>
#include <glm/vec3.hpp>
#include <vector>

namespace desktop {

struct Chunk {
    GLint first;
    GLsizei count;
    glm::vec3 lo, hi;
};

struct DrawSpan {
    GLint first;
    GLsizei count;
};

class StillChunks {
public:
    static constexpr float kSide = 3.0f; // metres; about a storey, and under a room

    // Orders the whole triangles of [first, first + count) piece by piece, in rows: the
    // pieces, in the buffer's order.
    static std::vector<Chunk> split(std::vector<Vertex>& vertices, GLint first, GLsizei count);
    // The spans to draw: the pieces the view may hold, neighbours in the buffer as one.
    static void visible(const std::vector<Chunk>& chunks, const Frustum& view,
                        std::vector<DrawSpan>& out);
};

} // namespace desktop
