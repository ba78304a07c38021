// The room grid's cells in GL: an RGBA32UI texture, read by the scene shader with texelFetch.
#pragma once

#include "app/desktop/render/RoomGrid.h"

#include <GL/glcorearb.h>

namespace desktop {

class RoomGridTexture {
public:
    static constexpr GLint kUnit = 1; // clear of the one ImGui's textures take

    RoomGridTexture();
    RoomGridTexture(const RoomGridTexture&) = delete;
    RoomGridTexture& operator=(const RoomGridTexture&) = delete;
    ~RoomGridTexture();

    void upload(const RoomGrid& grid);
    void bind() const;

private:
    GLuint texture_ = 0;
};

} // namespace desktop
