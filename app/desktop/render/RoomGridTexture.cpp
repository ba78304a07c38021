#include "app/desktop/render/RoomGridTexture.h"

namespace desktop {
namespace {

// The texture keeps to its own unit, so no other texture's binding is disturbed by it.
void select(GLuint texture) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + RoomGridTexture::kUnit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

} // namespace

RoomGridTexture::RoomGridTexture() {
    glGenTextures(1, &texture_);
    select(texture_);
    // An integer texture with a mipmapping filter is incomplete, and reads as zeros.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glActiveTexture(GL_TEXTURE0);
}

RoomGridTexture::~RoomGridTexture() {
    glDeleteTextures(1, &texture_);
}

void RoomGridTexture::upload(const RoomGrid& grid) {
    select(texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32UI, grid.cells().x, grid.cells().y, 0, GL_RGBA_INTEGER,
                 GL_UNSIGNED_INT, grid.texels().data());
    glActiveTexture(GL_TEXTURE0);
}

void RoomGridTexture::bind() const {
    select(texture_);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace desktop
