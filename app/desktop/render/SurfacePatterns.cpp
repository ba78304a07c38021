/*
 * Computes each pattern's grey tile on the CPU. For every texel, texels passes the texel's centre,
 * as (u, v) between 0 and 1, to value, which picks the pattern's formula and returns a brightness;
 * that is clamped and rounded to a byte. The formulas share a few parts: hashed noise for
 * unevenness, distances to grid lines for joints, and a board layout. All of it depends only on
 * the place and on fixed seeds, so a tile comes out the same on every run.
 */
#include "app/desktop/render/SurfacePatterns.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

constexpr int N = SurfacePatterns::kSize;

// Mixes a cell and a seed into a repeatable value from 0 to 1, both ends included. The sums are
// unsigned so that overflow wraps instead of being undefined.
float hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Smooth noise in [0, 1] that repeats every `cells` cells across the tile.
float noise(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // The smoothed weights have no slope at either end of a cell, so no crease shows where cells
    // meet.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const auto at = [&](int i, int j) {
        // Corner numbers wrap round the tile: with 8 cells, corner 8 reads as 0. Adding `cells`
        // before the second remainder brings a negative number into range too.
        return hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Three sizes of noise whose weights add up to 1, so the result stays in [0, 1]; it repeats with
// the tile because each cell count is whole.
float fine(float u, float v, int seed) {
    return 0.5f * noise(u, v, 32, seed) + 0.3f * noise(u, v, 64, seed + 1) +
           0.2f * noise(u, v, 16, seed + 2);
}

// Distance in texels of (u, v) from the nearest line of a grid of `cells` cells.
float to_line(float t, int cells) {
    // Takes one coordinate at a time. With t = 0.26 and 4 cells, x is 1.04, the nearest line is
    // 0.04 of a cell away, and a cell is 32 texels, so the answer is 1.28.
    const float x = t * static_cast<float>(cells);
    const float f = x - std::floor(x);
    return std::min(f, 1 - f) * static_cast<float>(N) / static_cast<float>(cells);
}

// 1 on the grid's lines and 0 off them. The width is measured to each side of a line, so 1.0 marks
// a band two texels wide.
float grout(float u, float v, int cells, float width) {
    return std::min(to_line(u, cells), to_line(v, cells)) < width ? 1.0f : 0.0f;
}

// Boards along u, `rows` across the tile, each with its own shade, grain and end joints.
float boards(float u, float v, int rows, int seed) {
    const float row = std::floor(v * static_cast<float>(rows));
    const int r = static_cast<int>(row);
    // Each row slides by its own hashed amount, so the end joints of neighbouring rows are not
    // tied to one line.
    const float offset = hash(r, 7, seed);
    const float along = u + offset;
    const float joint = along * 2 - std::floor(along * 2); // two boards per tile length
    const int board = static_cast<int>(std::floor(along * 2)) + r * 3;
    const float shade = 0.82f + 0.2f * hash(board, r, seed + 3);
    // About six waves of grain across a row, bent by noise; the board's number is in the seed, so
    // the bends differ from board to board.
    const float grain = 0.9f + 0.1f * std::sin(v * static_cast<float>(rows) * 40.0f +
                                               6.0f * noise(u, v, 8, seed + board));
    const float seam_v = to_line(v, rows) < 0.8f ? 0.55f : 1.0f;
    // A board is N / 2 = 64 texels long, which turns the joint's fraction into texels: 0.01 is
    // 0.64 texels, under 0.8, and so dark.
    const float seam_u = std::min(joint, 1 - joint) * N / 2 < 0.8f ? 0.6f : 1.0f;
    return shade * grain * seam_v * seam_u * (0.93f + 0.07f * fine(u, v, seed));
}

float value(Pattern p, float u, float v) {
    switch (p) {
    case Pattern::plaster:
        return 0.86f + 0.1f * fine(u, v, 11);
    case Pattern::planks:
        return boards(u, v, 8, 21);
    case Pattern::wall_tiles:
        return grout(u, v, 4, 1.0f) > 0 ? 0.62f : 0.9f + 0.08f * noise(u, v, 4, 31);
    case Pattern::chequer: {
        // u and v are not negative here, so the cast rounds down. At (0.3, 0.1) the square is (1,
        // 0), whose odd sum makes it a light one.
        const int cx = static_cast<int>(u * 4), cy = static_cast<int>(v * 4);
        const float tile = (cx + cy) % 2 ? 0.92f : 0.14f;
        return grout(u, v, 4, 0.7f) > 0 ? 0.5f : tile + 0.04f * fine(u, v, 41);
    }
    case Pattern::hex_tiles: {
        // Hexagons, 8 across and 5 rows of pairs down the tile (a hair squat, so that they
        // repeat): the nearer of two offset lattices' centres, and the distance to its edge.
        const float x = u * 8, y = v * 5 * 1.732f;
        // Gives a remainder in [0, period) for negative t too, which x - 0.5 is near the tile's
        // left edge.
        const auto wrap = [](float t, float period) { return t - std::floor(t / period) * period; };
        const float ax = wrap(x, 1) - 0.5f, ay = wrap(y, 1.732f) - 0.866f;
        const float bx = wrap(x - 0.5f, 1) - 0.5f, by = wrap(y - 0.866f, 1.732f) - 0.866f;
        const bool a = ax * ax + ay * ay < bx * bx + by * by;
        const float gx = std::abs(a ? ax : bx), gy = std::abs(a ? ay : by);
        // Absolute values fold the hexagon onto one quarter, where two side directions are enough.
        // The larger reach is 0.5 on the border between cells, so the 0.44 limit leaves a joint of
        // 0.06 on each side.
        const float edge = std::max(gx * 0.5f + gy * 0.866f, gx);
        return edge > 0.44f ? 0.62f : 0.9f + 0.06f * fine(u, v, 51);
    }
    case Pattern::carpet:
        return 0.72f + 0.1f * noise(u, v, 64, 61) + 0.08f * noise(u, v, 128, 62) +
               0.06f * noise(u, v, 8, 63);
    case Pattern::stripes: {
        const float s = u * 8 - std::floor(u * 8);
        return (s < 0.18f ? 0.74f : s > 0.5f && s < 0.56f ? 0.86f : 0.92f) + 0.04f * fine(u, v, 71);
    }
    case Pattern::flowers: {
        // A small motif on a diagonal lattice: a dot of petals and a darker heart.
        float best = 9;
        // The second pass shifts by half a cell both ways and so puts motifs on the corners of the
        // first pass's cells. A distance never exceeds about 0.71, so 9 always gives way.
        for (int k = 0; k < 2; ++k) {
            const float ox = u * 6 + 0.5f * static_cast<float>(k);
            const float oy = v * 6 + 0.5f * static_cast<float>(k);
            const float dx = ox - std::floor(ox) - 0.5f, dy = oy - std::floor(oy) - 0.5f;
            best = std::min(best, std::hypot(dx, dy));
        }
        const float base = 0.9f + 0.04f * fine(u, v, 81);
        return best < 0.06f ? 0.55f : best < 0.16f ? 1.0f : base;
    }
    case Pattern::grass: {
        const float stripe = static_cast<int>(u * 2) % 2 ? 0.92f : 0.8f;
        return stripe * (0.82f + 0.12f * noise(u, v, 64, 91) + 0.08f * noise(u, v, 16, 92));
    }
    case Pattern::paving: {
        const float row = std::floor(v * 3);
        const float shifted = u + 0.5f * static_cast<float>(static_cast<int>(row) % 2);
        // The shifted count stays below 3, so steps of 5 keep one row's stone numbers apart from
        // the next row's.
        const int stone = static_cast<int>(std::floor(shifted * 2)) + static_cast<int>(row) * 5;
        const bool joint = to_line(shifted, 2) < 1.2f || to_line(v, 3) < 1.2f;
        return joint ? 0.5f
                     : (0.78f + 0.14f * hash(stone, 3, 101)) * (0.9f + 0.1f * fine(u, v, 102));
    }
    case Pattern::concrete:
        return 0.8f + 0.1f * noise(u, v, 16, 111) + 0.08f * noise(u, v, 64, 112);
    case Pattern::parquet: {
        // Herring-bone: blocks of 1 x 4 units, turned every other diagonal.
        const float x = u * 8, y = v * 8;
        const int band = static_cast<int>(std::floor((x + y) / 4)) % 2;
        // Swaps the axes from band to band, which turns the blocks: a counts rows one unit wide.
        const float a = band ? x : y, b = band ? y : x;
        const float along = (a - std::floor(a / 4) * 4) / 4; // unused for the seams' place
        const int block =
            static_cast<int>(std::floor(a)) * 7 + static_cast<int>(std::floor((b - a) / 4));
        const float fb = b - a - std::floor((b - a) / 4) * 4;
        const bool seam = a - std::floor(a) < 0.08f || fb < 0.12f;
        return seam ? 0.55f
                    : (0.8f + 0.18f * hash(block, band, 121)) *
                          (0.92f + 0.08f * std::sin(along * 30 + 5 * noise(u, v, 8, 122)));
    }
    case Pattern::rubber: {
        const bool joint = grout(u, v, 2, 0.8f) > 0;
        return joint ? 0.55f : 0.82f + 0.12f * noise(u, v, 128, 131);
    }
    case Pattern::bricks: {
        const float row = std::floor(v * 8);
        // A brick is a quarter of the tile, so odd rows move by 0.125, half a brick.
        const float shifted = u + 0.5f * static_cast<float>(static_cast<int>(row) % 2) / 4;
        const int brick = static_cast<int>(std::floor(shifted * 4)) + static_cast<int>(row) * 9;
        const bool joint = to_line(shifted, 4) < 1.0f || to_line(v, 8) < 1.0f;
        return joint ? 0.95f
                     : (0.72f + 0.16f * hash(brick, 1, 141)) * (0.92f + 0.08f * fine(u, v, 142));
    }
    case Pattern::none:
    case Pattern::count:
        break;
    }
    // 1 / 1.25 = 0.8, which the gain brings back to 1, leaving the colour as it is.
    return 1.0f / SurfacePatterns::kGain;
}

} // namespace

// Built on the first call and kept for the rest of the run, so the reference stays good. A pattern
// added to the enum needs a row here as well: kLayers grows by itself, but only the layers listed
// here are filled.
const std::vector<PatternInfo>& SurfacePatterns::table() {
    static const std::vector<PatternInfo> patterns = {
        {Pattern::plaster, 1.6f}, {Pattern::planks, 1.2f},    {Pattern::wall_tiles, 0.6f},
        {Pattern::chequer, 1.2f}, {Pattern::hex_tiles, 0.8f}, {Pattern::carpet, 1.0f},
        {Pattern::stripes, 1.2f}, {Pattern::flowers, 0.9f},   {Pattern::grass, 4.0f},
        {Pattern::paving, 1.5f},  {Pattern::concrete, 2.0f},  {Pattern::parquet, 0.8f},
        {Pattern::rubber, 1.0f},  {Pattern::bricks, 1.0f},
    };
    return patterns;
}

std::vector<std::uint8_t> SurfacePatterns::texels(Pattern p) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(N * N));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / N,
                        v = (static_cast<float>(y) + 0.5f) / N;
            // Planks can reach 1.02, which would come to 260 and wrap round to a nearly black byte
            // without the clamp.
            const float t = std::clamp(value(p, u, v), 0.0f, 1.0f);
            out[static_cast<std::size_t>(y * N + x)] =
                static_cast<std::uint8_t>(std::lround(t * 255));
        }
    return out;
}

} // namespace desktop
