#include "app/desktop/render/SurfaceTextures.h"

#include "app/desktop/render/SurfacePatterns.h"

namespace desktop {

SurfaceTextures::SurfaceTextures() {
    glGenTextures(1, &texture_);
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kUnit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    const int n = SurfacePatterns::kSize;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, n, n, SurfacePatterns::kLayers, 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    for (const PatternInfo& info : SurfacePatterns::table()) {
        const auto layer = static_cast<GLint>(info.pattern) - 1;
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, n, n, 1, GL_RED, GL_UNSIGNED_BYTE,
                        SurfacePatterns::texels(info.pattern).data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // One mip level a sample, filtered within it: half the texel reads of trilinear, which a
    // software rasteriser feels; the patterns are soft enough not to show the level seams.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glActiveTexture(GL_TEXTURE0);
}

SurfaceTextures::~SurfaceTextures() {
    glDeleteTextures(1, &texture_);
}

void SurfaceTextures::bind() const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kUnit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace desktop
