#include "app/desktop/pages/FontTexture.h"

#include <GL/glcorearb.h>
#include <cstdint>
#include <cstring>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <vector>

namespace desktop {

void FontTexture::upload() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight; // no empty rows under the glyphs
    // The backend makes its objects now, its font texture among them (in four channels);
    // that texture is then given the atlas's one channel instead.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    const auto texture = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(atlas.TexID));
    GLint bound = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && std::strstr(version, "WebGL")) {
        // WebGL 2 has no swizzles: white and the coverage in two channels of luminance and
        // alpha (a format OpenGL ES keeps and the core profile dropped: hence the number).
        constexpr GLenum kLuminanceAlpha = 0x190A;
        std::vector<unsigned char> pairs(static_cast<std::size_t>(width) * height * 2, 255);
        for (std::size_t i = 0; i < pairs.size() / 2; ++i)
            pairs[2 * i + 1] = pixels[i];
        glTexImage2D(GL_TEXTURE_2D, 0, kLuminanceAlpha, width, height, 0, kLuminanceAlpha,
                     GL_UNSIGNED_BYTE, pairs.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // White, with the glyph's coverage as alpha; one channel at a time, as OpenGL ES has
        // it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    // The glyphs' places stay in the fonts; the pixels and the font file are not needed again.
    atlas.ClearTexData();
    atlas.ClearInputData();
}

} // namespace desktop
