/*
 * A pixel buffer with its origin at the top left, the shapes drawn into it, and its PNG output.
 * Lines and outlines become polygons and text becomes rectangles; every shape ends in blend, which
 * drops pixels outside the picture and mixes alpha. A pixel belongs to a shape when its centre, at
 * half coordinates, lies inside.
 */
#include "app/map/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <glm/common.hpp>
#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>

namespace app {
namespace {

// Clamping first keeps the cast to a byte from wrapping. Rounding is to the nearest: 0.5 gives
// 127.5 and so 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The font indexes its tables by character; keep to what it has.
std::string printable(const std::string& s) {
    std::string out = s;
    for (char& ch : out)
        if (ch < 32 || ch > 126) ch = '?';
    return out;
}

} // namespace

Rgba rgba(glm::vec4 colour) {
    return {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
}

// A size of zero or less becomes 1, so the casts to size_t get no negative number.
Raster::Raster(int width, int height, Rgba background)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background) {}

void Raster::blend(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a == 0) return;
    Rgba& p = pixels_[index(x, y)];
    if (c.a == 255) {
        p = c;
        return;
    }
    // Adding 127 rounds the division to the nearest. White over opaque black at alpha 128 gives
    // (255 * 128 + 127) / 255 = 128, and the alpha 128 + 127 = 255, so an opaque picture stays
    // opaque.
    const int a = c.a, keep = 255 - a;
    const auto mix = [&](std::uint8_t over, std::uint8_t under) {
        return static_cast<std::uint8_t>((over * a + under * keep + 127) / 255);
    };
    p = {mix(c.r, p.r), mix(c.g, p.g), mix(c.b, p.b),
         static_cast<std::uint8_t>(a + (p.a * keep + 127) / 255)};
}

void Raster::fill_rect(glm::vec2 from, glm::vec2 to, Rgba c) {
    const glm::vec2 lo = glm::min(from, to), hi = glm::max(from, to);
    // ceil(v - 0.5) is the first column whose centre is at or past v. From 2.5 to 4.5 that fills
    // columns 2 and 3, and a rectangle starting at 4.5 goes on with column 4, so neighbours
    // neither overlap nor leave a gap.
    const int x0 = std::max(0, static_cast<int>(std::ceil(lo.x - 0.5f)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(hi.x - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(lo.y - 0.5f)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(hi.y - 0.5f)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            blend(x, y, c);
}

// Each row is cut at its pixel centres: the edges crossed there are sorted by x and the spans
// between pairs are filled, so concave outlines work as well.
void Raster::fill_polygon(const std::vector<glm::vec2>& corners, Rgba c) {
    if (corners.size() < 3) return;
    float top = corners[0].y, bottom = corners[0].y;
    for (auto& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        crossings.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
            // A corner exactly on the row counts as above it, so the two edges meeting there are
            // not miscounted and the crossings stay even in number. Level edges are skipped here,
            // which also keeps the division below from dividing by zero.
            if ((a.y <= cy) == (b.y <= cy)) continue;
            crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            const int x1 = std::min(width_, static_cast<int>(std::ceil(crossings[i + 1] - 0.5f)));
            for (int x = x0; x < x1; ++x)
                blend(x, y, c);
        }
    }
}

void Raster::line(glm::vec2 a, glm::vec2 b, Rgba c, float width) {
    glm::vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Two points this close give no direction to divide out, so a repeated corner in an outline
    // draws nothing.
    if (length < 1e-4f) return;
    d /= length;
    // A line is a thin quad, so that crossing lines of one colour blend once each.
    const glm::vec2 side = glm::vec2(-d.y, d.x) * (width * 0.5f);
    // Both ends reach half the width further, so that the lines of an outline close at its
    // corners.
    const glm::vec2 ext = d * (width * 0.5f);
    fill_polygon({a - ext + side, b + ext + side, b + ext - side, a - ext - side}, c);
}

void Raster::outline_polygon(const std::vector<glm::vec2>& corners, Rgba c, float width) {
    for (std::size_t i = 0; i < corners.size(); ++i)
        line(corners[i], corners[(i + 1) % corners.size()], c, width);
}

// Squares are compared, which needs no root. A circle smaller than a pixel can miss every pixel
// centre and leave no mark.
void Raster::fill_circle(glm::vec2 centre, float radius, Rgba c) {
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radius)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(centre.x + radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - radius)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(centre.y + radius)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre.x;
            const float dy = static_cast<float>(y) + 0.5f - centre.y;
            if (dx * dx + dy * dy <= radius * radius) blend(x, y, c);
        }
}

void Raster::text(glm::vec2 top_left, const std::string& s, Rgba c, int scale) {
    std::string chars = printable(s);
    // About 270 bytes a character; floats keep the buffer aligned for the font's writes.
    std::vector<float> buffer(chars.size() * 80 + 16);
    const int quads = stb_easy_font_print(0, 0, chars.data(), nullptr, buffer.data(),
                                          static_cast<int>(buffer.size() * sizeof(float)));
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    const float k = static_cast<float>(scale);
    for (int q = 0; q < quads; ++q) {
        // Each quad is four vertices of 16 bytes: x, y and z as floats, then a colour that is not
        // used here. The first and the third, at bytes 0 and 32, are opposite corners, enough for
        // an upright rectangle.
        float first[3], third[3];
        std::memcpy(first, bytes + q * 64, sizeof first);
        std::memcpy(third, bytes + q * 64 + 32, sizeof third);
        fill_rect(top_left + glm::vec2(first[0], first[1]) * k,
                  top_left + glm::vec2(third[0], third[1]) * k, c);
    }
}

glm::vec2 Raster::text_size(const std::string& s, int scale) {
    // The same replacement as in text, so that the size fits what is drawn.
    std::string chars = printable(s);
    return glm::vec2(static_cast<float>(stb_easy_font_width(chars.data())),
                     static_cast<float>(stb_easy_font_height(chars.data()))) *
           static_cast<float>(scale);
}

// Encoded in memory first: stb's own file writing ignores a failed write or close, so a full
// disk would pass for success.
bool Raster::write_png(const std::string& path) const {
    // stb is told 4 bytes a pixel and width_ * 4 a row; padding in Rgba would shift every pixel.
    static_assert(sizeof(Rgba) == 4);
    std::string png;
    const auto append = [](void* into, void* data, int size) {
        static_cast<std::string*>(into)->append(static_cast<const char*>(data),
                                                static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4))
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so the state is read only afterwards; a failed open,
    // write or close all show in it.
    out.close();
    return !out.fail();
}

} // namespace app
