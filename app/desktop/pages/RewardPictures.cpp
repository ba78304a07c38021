/*
 * Draws small reward icons from a table of simple shapes instead of image files.
 * draw_reward_picture finds the picture by its sprite name, sets an origin and a scale from the
 * box, and passes each stroke to stroke, which turns units into pixels and picks the ImGui call.
 * Later strokes cover earlier ones, so the order in the table is the order of the layers. A new
 * picture needs only a table entry, a new kind of shape also a case in stroke.
 */
#include "app/desktop/pages/RewardPictures.h"

#include <algorithm>
#include <imgui.h>
#include <vector>

namespace desktop {
namespace {

constexpr ImU32 kGold = IM_COL32(250, 200, 60, 255), kGoldDark = IM_COL32(190, 130, 20, 255),
                kWood = IM_COL32(140, 85, 40, 255), kWoodDark = IM_COL32(90, 50, 20, 255),
                kSack = IM_COL32(200, 160, 110, 255), kIron = IM_COL32(70, 70, 80, 255);

// The notes list the fields each kind reads besides its colour; the others are ignored. A coin
// ignores colour too, as it has its own two golds.
enum class Draw {
    coin,     // at a, radius
    disc,     // at a, radius, segments
    ring,     // at a, radius, segments, thickness
    box,      // from a to b, rounding, flags
    frame,    // from a to b, rounding, thickness
    triangle, // a, b, c
    line,     // from a to b, thickness
};

// Points, radii, roundings and thicknesses in units of the box's smaller side, points from
// its centre; a thickness is at least a pixel.
struct Stroke {
    Draw draw;
    ImVec2 a, b = {}, c = {};
    float radius = 0;
    ImU32 colour = kGold;
    float rounding = 0, thickness = 0;
    int segments = 0;
    // Read only for a box. With 0, ImGui rounds all four corners when the rounding is above zero;
    // the chest's lid names the top corners to keep its lower edge square.
    ImDrawFlags flags = 0;
};

// A picture's strokes, drawn `repeat` times, the i-th time lower by `from + step * i`.
struct Picture {
    std::string_view sprite;
    std::vector<Stroke> strokes;
    // The defaults draw the strokes once, at the centre of the box.
    int repeat = 1;
    float from = 0, step = 0;
};

// clang-format off
const std::vector<Picture> kPictures = {
    {"coins", {
        {.draw = Draw::coin, .a = {-0.22f, 0.08f}, .radius = 0.28f},
        {.draw = Draw::coin, .a = {0.22f, 0.1f}, .radius = 0.26f},
        {.draw = Draw::coin, .a = {0, -0.12f}, .radius = 0.3f}}},
    {"coin_stack", {
        {.draw = Draw::box, .a = {-0.34f, -0.07f}, .b = {0.34f, 0.07f}, .rounding = 0.07f},
        {.draw = Draw::frame, .a = {-0.34f, -0.07f}, .b = {0.34f, 0.07f}, .colour = kGoldDark,
         .rounding = 0.07f, .thickness = 0.02f}},
     5, 0.32f, -0.14f},
    {"coin_bag", {
        {.draw = Draw::disc, .a = {0, 0.12f}, .radius = 0.36f, .colour = kSack, .segments = 28},
        {.draw = Draw::triangle, .a = {-0.16f, -0.38f}, .b = {0.16f, -0.38f}, .c = {0, -0.16f},
         .colour = kSack},
        {.draw = Draw::line, .a = {-0.14f, -0.2f}, .b = {0.14f, -0.2f}, .colour = kWoodDark,
         .thickness = 0.05f},
        {.draw = Draw::coin, .a = {0, 0.14f}, .radius = 0.16f}}},
    {"chest", {
        {.draw = Draw::box, .a = {-0.45f, -0.12f}, .b = {0.45f, 0.38f}, .colour = kWood},
        {.draw = Draw::box, .a = {-0.45f, -0.38f}, .b = {0.45f, -0.1f}, .colour = kWoodDark,
         .rounding = 0.12f, .flags = ImDrawFlags_RoundCornersTop},
        {.draw = Draw::box, .a = {-0.45f, -0.14f}, .b = {0.45f, -0.06f}},
        {.draw = Draw::box, .a = {-0.08f, -0.16f}, .b = {0.08f, 0.06f}}}},
    {"lock", {
        {.draw = Draw::ring, .a = {0, -0.1f}, .radius = 0.26f, .colour = kIron, .thickness = 0.12f,
         .segments = 20},
        {.draw = Draw::box, .a = {-0.4f, -0.05f}, .b = {0.4f, 0.45f}, .colour = kIron,
         .rounding = 0.08f},
        {.draw = Draw::disc, .a = {0, 0.18f}, .radius = 0.08f, .segments = 12}}},
};
// clang-format on

void coin(ImDrawList& list, ImVec2 at, float r) {
    // A gold face, a dark rim and a thinner inner ring at 60% of the radius; the line widths
    // follow the radius but stay at least a pixel.
    list.AddCircleFilled(at, r, kGold, 24);
    list.AddCircle(at, r, kGoldDark, 24, std::max(1.0f, r * 0.12f));
    list.AddCircle(at, r * 0.6f, kGoldDark, 24, std::max(1.0f, r * 0.06f));
}

// Here s is the box's smaller side in pixels: with s = 100 and the origin at (200, 100), the point
// (-0.4, 0.45) lands at (160, 145).
void stroke(ImDrawList& list, const Stroke& k, ImVec2 origin, float s) {
    const auto at = [&](ImVec2 p) { return ImVec2(origin.x + s * p.x, origin.y + s * p.y); };
    const float thickness = std::max(1.0f, s * k.thickness);
    switch (k.draw) {
    case Draw::coin:
        coin(list, at(k.a), s * k.radius);
        break;
    case Draw::disc:
        list.AddCircleFilled(at(k.a), s * k.radius, k.colour, k.segments);
        break;
    case Draw::ring:
        list.AddCircle(at(k.a), s * k.radius, k.colour, k.segments, thickness);
        break;
    case Draw::box:
        list.AddRectFilled(at(k.a), at(k.b), k.colour, s * k.rounding, k.flags);
        break;
    case Draw::frame:
        list.AddRect(at(k.a), at(k.b), k.colour, s * k.rounding, 0, thickness);
        break;
    case Draw::triangle:
        list.AddTriangleFilled(at(k.a), at(k.b), at(k.c), k.colour);
        break;
    case Draw::line:
        list.AddLine(at(k.a), at(k.b), k.colour, thickness);
        break;
    }
}

} // namespace

bool draw_reward_picture(ImDrawList& list, std::string_view sprite, glm::vec4 b) {
    // The box is given as two corners, left, top, right and bottom, not as a position and a size.
    const float w = b.z - b.x, h = b.w - b.y, cx = (b.x + b.z) / 2, cy = (b.y + b.w) / 2;
    // One scale for both axes keeps coins round in a box that is not square.
    const float s = std::min(w, h);
    const auto it = std::find_if(kPictures.begin(), kPictures.end(),
                                 [&](const Picture& p) { return p.sprite == sprite; });
    // Nothing has been drawn at this point, so on false the caller can show something else for the
    // sprite.
    if (it == kPictures.end()) return false;
    for (int i = 0; i < it->repeat; ++i) {
        // With s = 100 the coin stack's five layers sit at 32, 18, 4, -10 and -24 pixels from the
        // centre. They go from the bottom up, so each overlaps the one below it.
        const ImVec2 origin = {cx, cy + s * (it->from + it->step * static_cast<float>(i))};
        for (const Stroke& k : it->strokes)
            stroke(list, k, origin, s);
    }
    return true;
}

} // namespace desktop
