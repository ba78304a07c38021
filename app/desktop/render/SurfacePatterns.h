// The house's surface patterns, made in code at start-up: planks, tiles, carpet, wallpaper,
// grass, paving. Each is a square, seamlessly repeating grey tile; the shader multiplies a
// surface's own colour by it, so one pattern serves every room that shares it.
#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

enum class Pattern : std::uint8_t {
    none = 0, // flat colour, no texture read
    plaster,
    planks,
    wall_tiles,
    chequer,
    hex_tiles,
    carpet,
    stripes,
    flowers,
    grass,
    paving,
    concrete,
    parquet,
    rubber,
    bricks,
    count
};

struct PatternInfo {
    Pattern pattern;
    float metres; // the tile's width on the surface
};

class SurfacePatterns {
public:
    static constexpr int kSize = 128;
    static constexpr int kLayers = static_cast<int>(Pattern::count) - 1;
    // A texel of 255 brightens the colour by this much; the patterns average near 1 / kGain.
    static constexpr float kGain = 1.25f;

    // The table of patterns, in layer order (the layer is the pattern's number less one).
    static const std::vector<PatternInfo>& table();
    // kSize x kSize grey texels, row by row.
    static std::vector<std::uint8_t> texels(Pattern p);
};

} // namespace desktop
