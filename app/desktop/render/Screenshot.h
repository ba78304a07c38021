// Writes what the window shows to a PNG: the frame's pixels read back, turned right way up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

class Screenshot {
public:
    // Reads the current framebuffer (width x height) and writes it; false on failure.
    static bool save(const std::string& file, int width, int height);
    // OpenGL rows run bottom to top; PNG rows top to bottom.
    static void flip_rows(std::vector<std::uint8_t>& pixels, int width, int height, int channels);
};

} // namespace desktop
