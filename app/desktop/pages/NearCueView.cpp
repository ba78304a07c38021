/*
 * Turns the cue into four amber gradients along the window's edges, brighter on the side where the
 * eyes are.
 */
#include "app/desktop/pages/NearCueView.h"

#include <algorithm>
#include <imgui.h>

namespace desktop {
namespace {

ImU32 amber(float alpha) {
    return IM_COL32(255, 170, 30, static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255));
}

} // namespace

void NearCueView::draw(const NearCue& cue, const CameraView& view, glm::vec2 w, ImDrawList& list) {
    if (!cue.on() || w.x <= 0 || w.y <= 0) return;
    const float band = kEdge * std::min(w.x, w.y);
    const float alpha = 0.2f + 0.5f * cue.strength;
    // Which side of the view she stands on: x of her eyes in the view's frame.
    const glm::vec4 seen = view.view * glm::vec4(cue.from, 1);
    // Using the size of z keeps left and right true for eyes behind the view; the floor of 0.5
    // avoids dividing by almost nothing.
    const float right = std::clamp(seen.x / std::max(std::abs(seen.z), 0.5f), -1.0f, 1.0f);
    const ImU32 off = amber(0), all = amber(alpha * 0.6f);
    // At full strength alpha is 0.7: eyes far right give 1.12, clamped to 1, on the right and 0.28
    // on the left.
    const ImU32 left_on = amber(alpha * (1 - 0.6f * right)),
                right_on = amber(alpha * (1 + 0.6f * right));
    list.AddRectFilledMultiColor({0, 0}, {w.x, band}, all, all, off, off);
    list.AddRectFilledMultiColor({0, w.y - band}, {w.x, w.y}, off, off, all, all);
    list.AddRectFilledMultiColor({0, 0}, {band, w.y}, left_on, off, off, left_on);
    list.AddRectFilledMultiColor({w.x - band, 0}, {w.x, w.y}, off, right_on, right_on, off);
}

} // namespace desktop
