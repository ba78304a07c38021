// An RGBA picture drawn in pixels, and its PNG file. Coordinates are pixels with the
// origin at the top-left corner; a pixel is covered when its centre is.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace app {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// From components in 0..1.
Rgba rgba(glm::vec4 colour);

class Raster {
public:
    Raster(int width, int height, Rgba background);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const { return pixels_[index(x, y)]; }

    // Lays `c` over the pixel by its alpha; off the picture nothing happens.
    void blend(int x, int y, Rgba c);
    void fill_rect(glm::vec2 from, glm::vec2 to, Rgba c);
    // A simple polygon by its corners, in either winding.
    void fill_polygon(const std::vector<glm::vec2>& corners, Rgba c);
    void outline_polygon(const std::vector<glm::vec2>& corners, Rgba c, float width = 1);
    void line(glm::vec2 a, glm::vec2 b, Rgba c, float width = 1);
    void fill_circle(glm::vec2 centre, float radius, Rgba c);
    // Printable ASCII in a small segment font, `scale` pixels a font unit.
    void text(glm::vec2 top_left, const std::string& s, Rgba c, int scale = 1);
    static glm::vec2 text_size(const std::string& s, int scale = 1);

    // False when the file cannot be written.
    bool write_png(const std::string& path) const;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_, height_;
    std::vector<Rgba> pixels_;
};

} // namespace app
