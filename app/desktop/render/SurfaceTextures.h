// The surface patterns in GL: one grey texture array, a layer per pattern, mipmapped and
// filtered so that floors shimmer neither near nor far.
#pragma once

#include <GL/glcorearb.h>

namespace desktop {

class SurfaceTextures {
public:
    static constexpr GLint kUnit = 2; // beside the room grid's

    SurfaceTextures();
    SurfaceTextures(const SurfaceTextures&) = delete;
    SurfaceTextures& operator=(const SurfaceTextures&) = delete;
    ~SurfaceTextures();

    void bind() const;

private:
    GLuint texture_ = 0;
};

} // namespace desktop
