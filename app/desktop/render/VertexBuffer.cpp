/*
 * Owns a vertex array and the buffer behind it. The constructor records Vertex's layout once,
 * upload replaces the contents from the start of the buffer, and draw sends a span of them as
 * triangles. Each of these needs a current GL context.
 */
#include "app/desktop/render/VertexBuffer.h"

#include <cstddef>

namespace desktop {

VertexBuffer::VertexBuffer() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // The pointer calls remember the buffer bound at that moment, so vbo_ is bound before them. A
    // field added to Vertex needs its own location here and in the enable loop.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, material)));
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, room)));
    for (GLuint i = 0; i < 5; ++i)
        glEnableVertexAttribArray(i);
    glBindVertexArray(0);
}

VertexBuffer::~VertexBuffer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void VertexBuffer::upload(const std::vector<Vertex>& vertices, bool stream) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices.size() * sizeof(Vertex);
    // A stream keeps its storage while the data fits; a static upload is always given storage of
    // its exact size.
    if (bytes > capacity_ || !stream) {
        // Grown with room to spare, so a stream rarely reallocates.
        capacity_ = stream ? bytes + bytes / 2 : bytes;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr,
                     stream ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    }
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    size_ = static_cast<GLsizei>(vertices.size());
}

void VertexBuffer::draw(GLint first, GLsizei count) const {
    // GL rejects a negative count as an error, and zero would draw nothing.
    if (count <= 0) return;
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, first, count);
}

} // namespace desktop
