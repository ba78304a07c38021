/*
 * Paints small icons out of ImGui's filled and outlined shapes. Each picture is laid out from the
 * box's centre in fractions of its shorter side, so it keeps its proportions in a box of any
 * shape. Shapes are added back to front, since a later one covers those before it.
 */
#include "app/desktop/RewardPictures.h"

#include <algorithm>
#include <imgui.h>

namespace desktop {
namespace {

constexpr ImU32 kGold = IM_COL32(250, 200, 60, 255), kGoldDark = IM_COL32(190, 130, 20, 255),
                kWood = IM_COL32(140, 85, 40, 255), kWoodDark = IM_COL32(90, 50, 20, 255),
                kSack = IM_COL32(200, 160, 110, 255), kIron = IM_COL32(70, 70, 80, 255);

void coin(ImDrawList& list, ImVec2 at, float r) {
    list.AddCircleFilled(at, r, kGold, 24);
    // The rim is at least one unit wide so small coins keep it: a radius of 5 would give 0.6.
    list.AddCircle(at, r, kGoldDark, 24, std::max(1.0f, r * 0.12f));
    list.AddCircle(at, r * 0.6f, kGoldDark, 24, std::max(1.0f, r * 0.06f));
}

} // namespace

bool draw_reward_picture(ImDrawList& list, std::string_view sprite, glm::vec4 b) {
    const float w = b.z - b.x, h = b.w - b.y, cx = (b.x + b.z) / 2, cy = (b.y + b.w) / 2;
    // A box of 100 by 60 gives 60, and the picture sits in the middle of the width.
    const float s = std::min(w, h);
    if (sprite == "coins") {
        coin(list, {cx - s * 0.22f, cy + s * 0.08f}, s * 0.28f);
        coin(list, {cx + s * 0.22f, cy + s * 0.1f}, s * 0.26f);
        // Added last, so the upper coin overlaps the two below it.
        coin(list, {cx, cy - s * 0.12f}, s * 0.3f);
    } else if (sprite == "coin_stack") {
        for (int i = 0; i < 5; ++i) {
            // y grows downwards, so the stack is built from the bottom: centres run from 0.32
            // below the middle to 0.24 above it. The step of 0.14 equals a coin's thickness, so
            // neighbours just touch.
            const float y = cy + s * (0.32f - 0.14f * static_cast<float>(i));
            list.AddRectFilled({cx - s * 0.34f, y - s * 0.07f}, {cx + s * 0.34f, y + s * 0.07f},
                               kGold, s * 0.07f);
            list.AddRect({cx - s * 0.34f, y - s * 0.07f}, {cx + s * 0.34f, y + s * 0.07f},
                         kGoldDark, s * 0.07f, 0, std::max(1.0f, s * 0.02f));
        }
    } else if (sprite == "coin_bag") {
        list.AddCircleFilled({cx, cy + s * 0.12f}, s * 0.36f, kSack, 28);
        // The neck's lower tip, 0.16 above the middle, lies inside the sack, whose top is at 0.24,
        // so the two join without a gap.
        list.AddTriangleFilled({cx - s * 0.16f, cy - s * 0.38f}, {cx + s * 0.16f, cy - s * 0.38f},
                               {cx, cy - s * 0.16f}, kSack);
        list.AddLine({cx - s * 0.14f, cy - s * 0.2f}, {cx + s * 0.14f, cy - s * 0.2f}, kWoodDark,
                     std::max(1.0f, s * 0.05f));
        coin(list, {cx, cy + s * 0.14f}, s * 0.16f);
    } else if (sprite == "chest") {
        list.AddRectFilled({cx - s * 0.45f, cy - s * 0.12f}, {cx + s * 0.45f, cy + s * 0.38f},
                           kWood);
        list.AddRectFilled({cx - s * 0.45f, cy - s * 0.38f}, {cx + s * 0.45f, cy - s * 0.1f},
                           kWoodDark, s * 0.12f, ImDrawFlags_RoundCornersTop);
        // The gold band covers the seam where the lid overlaps the body.
        list.AddRectFilled({cx - s * 0.45f, cy - s * 0.14f}, {cx + s * 0.45f, cy - s * 0.06f},
                           kGold);
        list.AddRectFilled({cx - s * 0.08f, cy - s * 0.16f}, {cx + s * 0.08f, cy + s * 0.06f},
                           kGold);
    } else if (sprite == "lock") {
        // A whole ring; the body, added next, hides its lower part and leaves the arch.
        list.AddCircle({cx, cy - s * 0.1f}, s * 0.26f, kIron, 20, std::max(1.0f, s * 0.12f));
        list.AddRectFilled({cx - s * 0.4f, cy - s * 0.05f}, {cx + s * 0.4f, cy + s * 0.45f}, kIron,
                           s * 0.08f);
        list.AddCircleFilled({cx, cy + s * 0.18f}, s * 0.08f, kGold, 12);
    } else {
        // Nothing has been added to the list at this point.
        return false;
    }
    return true;
}

} // namespace desktop
