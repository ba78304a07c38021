/*
 * Reads the back buffer into memory, packs it from four channels to three, flips it and encodes
 * it. save needs a current GL context and must run before the buffers are swapped, as a swap
 * leaves the back buffer undefined.
 */
#include "app/desktop/render/Screenshot.h"

#include <GL/glcorearb.h>
#include <algorithm>
#include <stb_image_write.h>

namespace desktop {

void Screenshot::flip_rows(std::vector<std::uint8_t>& pixels, int width, int height, int channels) {
    const auto row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    // An odd middle row stays put: with height 5, rows 0 and 4 swap, then 1 and 3.
    for (int y = 0; y < height / 2; ++y) {
        auto top = pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        auto bottom = pixels.begin() +
                      static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y));
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
    }
}

bool Screenshot::save(const std::string& file, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // RGBA is the one format OpenGL ES always reads back; the file keeps RGB.
    std::vector<std::uint8_t> pixels(count * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Packing in place works front to back because writes never pass reads: pixel 2 moves from
    // bytes 8-10 to 6-8.
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            pixels[i * 3 + c] = pixels[i * 4 + c];
    pixels.resize(count * 3);
    flip_rows(pixels, width, height, 3);
    return stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

} // namespace desktop
