// A vertex array and its buffer of flat-shaded vertices, filled from the CPU.
#pragma once

#include "app/desktop/render/Vertex.h"

#include <GL/glcorearb.h>
#include <vector>

namespace desktop {

class VertexBuffer {
public:
    VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;
    ~VertexBuffer();

    // `stream`: refilled every frame, rather than once per scene.
    void upload(const std::vector<Vertex>& vertices, bool stream);
    void draw(GLint first, GLsizei count) const;
    GLsizei size() const { return size_; }

private:
    GLuint vao_ = 0, vbo_ = 0;
    GLsizei size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace desktop
