// Where the 3D view is drawn below the window's resolution: a colour and depth buffer of the
// scaled size, stretched onto the window's own after, filtered.
#pragma once

#include <GL/glcorearb.h>
#include <glm/vec2.hpp>

namespace desktop {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;
    ~ScaledTarget();

    // Drawn into from now on, at `size` (made or remade when it changes).
    void bind(glm::ivec2 size);
    // Stretched onto the window's buffer over `window`, which is bound again.
    void show(glm::ivec2 window) const;

private:
    void release();

    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    glm::ivec2 size_{0, 0};
};

} // namespace desktop
