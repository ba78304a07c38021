// prankhouse_icon SIZE FILE.png: the game's icon, a lit house under a star at night, drawn
// with the map's raster at many times the size and averaged down, so that even 16 px has
// soft edges. Run at build time for every size the icon theme gets.
#include "app/map/Raster.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stb/stb_image_write.h>
#include <string>
#include <vector>

namespace {

using app::Raster;
using app::Rgba;

constexpr float kPi = 3.14159265f;

// A square of side `side` with corners rounded by `radius`.
std::vector<glm::vec2> rounded_square(float side, float radius) {
    const glm::vec2 centres[] = {{side - radius, radius},
                                 {side - radius, side - radius},
                                 {radius, side - radius},
                                 {radius, radius}};
    std::vector<glm::vec2> corners;
    for (int c = 0; c < 4; ++c)
        for (int step = 0; step <= 8; ++step) {
            const float angle =
                (static_cast<float>(c) - 1.0f + static_cast<float>(step) / 8.0f) * kPi / 2.0f;
            corners.push_back(centres[c] + radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    return corners;
}

std::vector<glm::vec2> star(glm::vec2 centre, float radius) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? radius : radius * 0.45f;
        const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        corners.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return corners;
}

// The picture on a square of side `s` pixels.
Raster draw(int s) {
    const float k = static_cast<float>(s);
    const auto at = [k](float x, float y) { return glm::vec2(x, y) * k; };
    Raster r(s, s, Rgba{0, 0, 0, 0});
    r.fill_polygon(rounded_square(k, 0.18f * k), Rgba{46, 58, 122, 255});
    // The lawn, kept inside the rounded bottom corners.
    std::vector<glm::vec2> lawn;
    for (const glm::vec2& p : rounded_square(k, 0.18f * k))
        if (p.y >= 0.8f * k) lawn.push_back(p);
    lawn.push_back(at(0.0f, 0.8f));
    lawn.insert(lawn.begin(), at(1.0f, 0.8f));
    r.fill_polygon(lawn, Rgba{64, 150, 72, 255});
    r.fill_polygon(star(at(0.79f, 0.2f), 0.12f * k), Rgba{255, 214, 64, 255});
    r.fill_rect(at(0.22f, 0.46f), at(0.74f, 0.86f), Rgba{240, 226, 196, 255});
    r.fill_polygon({at(0.13f, 0.5f), at(0.48f, 0.2f), at(0.83f, 0.5f)}, Rgba{200, 58, 48, 255});
    r.fill_rect(at(0.29f, 0.56f), at(0.41f, 0.68f), Rgba{255, 200, 72, 255});
    // The front door, ajar: light through the gap.
    r.fill_rect(at(0.5f, 0.62f), at(0.66f, 0.86f), Rgba{255, 200, 72, 255});
    r.fill_rect(at(0.54f, 0.62f), at(0.66f, 0.86f), Rgba{110, 64, 40, 255});
    return r;
}

// `big` averaged down by `factor` in each direction, by alpha-weighted colour.
std::vector<unsigned char> shrink(const Raster& big, int factor) {
    const int side = big.width() / factor;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(side * side) * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    const Rgba p = big.at(x * factor + i, y * factor + j);
                    sum[0] += p.r * p.a;
                    sum[1] += p.g * p.a;
                    sum[2] += p.b * p.a;
                    sum[3] += p.a;
                }
            unsigned char* out = &rgba[static_cast<std::size_t>(y * side + x) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = sum[3] > 0 ? static_cast<unsigned char>(std::lround(sum[c] / sum[3])) : 0;
            out[3] = static_cast<unsigned char>(std::lround(sum[3] / (factor * factor)));
        }
    return rgba;
}

} // namespace

int main(int argc, char** argv) {
    int size = 0;
    const std::string text = argc == 3 ? argv[1] : "";
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (argc != 3 || ec != std::errc{} || end != text.data() + text.size() || size < 16 ||
        size > 1024) {
        std::fprintf(stderr, "usage: prankhouse_icon SIZE FILE.png (SIZE 16 to 1024)\n");
        return 2;
    }
    const int factor = std::max(1, 1024 / size);
    const std::vector<unsigned char> pixels = shrink(draw(size * factor), factor);
    std::string png;
    const auto append = [](void* into, void* data, int bytes) {
        static_cast<std::string*>(into)->append(static_cast<const char*>(data),
                                                static_cast<std::size_t>(bytes));
    };
    if (!stbi_write_png_to_func(append, &png, size, size, 4, pixels.data(), size * 4)) {
        std::fprintf(stderr, "prankhouse_icon: cannot encode the %d px icon\n", size);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "prankhouse_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
