/*
 * Paints the chase warning into an ImGui draw list from a snapshot of the alert. edge_strength
 * decides first: zero draws nothing, and being caught takes precedence over chasing. The caught
 * branch tints the view, adds the edges and the banner and returns; the chase branch adds the
 * edges, then projects each head to the window and puts a sign there.
 */
#include "app/desktop/pages/ChaseAlertView.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <imgui.h>
#include <numbers>

namespace desktop {
namespace {

constexpr float kEdge = 0.16f;   // of the window's shorter side
constexpr float kPulseHz = 1.6f; // a quick heartbeat

ImU32 red(float alpha) {
    return IM_COL32(220, 20, 20, static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255));
}

// ImGui takes the corner colours clockwise from the top left, so each band is full at the window's
// border and clear towards the middle. The bands overlap in the corners, which come out stronger.
void edges(ImDrawList& list, glm::vec2 w, float strength) {
    const float band = kEdge * std::min(w.x, w.y);
    const ImU32 on = red(strength), off = red(0);
    list.AddRectFilledMultiColor({0, 0}, {w.x, band}, on, on, off, off);
    list.AddRectFilledMultiColor({0, w.y - band}, {w.x, w.y}, off, off, on, on);
    list.AddRectFilledMultiColor({0, 0}, {band, w.y}, on, off, off, on);
    list.AddRectFilledMultiColor({w.x - band, 0}, {w.x, w.y}, off, on, on, off);
}

void sign(ImDrawList& list, ImFont* font, ImVec2 at, float r) {
    list.AddCircleFilled(at, r, IM_COL32(230, 30, 30, 235), 24);
    list.AddCircle(at, r, IM_COL32(0, 0, 0, 200), 24, std::max(1.5f, r * 0.12f));
    const float size = r * 1.6f;
    const ImVec2 text = font->CalcTextSizeA(size, 1e9f, 0, "!");
    list.AddText(font, size, {at.x - text.x / 2, at.y - text.y / 2}, IM_COL32_WHITE, "!");
}

} // namespace

float ChaseAlertView::edge_strength(const ChaseAlert& alert, double seconds) {
    if (alert.caught) return 0.85f;
    if (!alert.chasing()) return 0;
    // Wrapping the time keeps the float precise in a long session. 1000 seconds hold exactly 1600
    // beats, so the pulse does not jump at the wrap.
    const float beat = std::sin(2.0f * std::numbers::pi_v<float> * kPulseHz *
                                static_cast<float>(std::fmod(seconds, 1000.0)));
    // Swings between 0.35 and 0.75, always below the caught strength.
    return 0.55f + 0.2f * beat;
}

void ChaseAlertView::draw(const ChaseAlert& alert, const CameraView& view, glm::vec2 window,
                          ImDrawList& list, ImFont* font, double seconds) {
    const float strength = edge_strength(alert, seconds);
    if (strength <= 0 || window.x <= 0 || window.y <= 0) return;
    if (alert.caught) {
        list.AddRectFilled({0, 0}, {window.x, window.y}, red(0.28f));
        edges(list, window, strength);
        const char* text = "CAUGHT!";
        const float size = 0.16f * window.y;
        const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text);
        // High, over the heads of the two the caught scene frames.
        const ImVec2 at = {(window.x - extent.x) / 2, window.y * 0.04f};
        list.AddText(font, size, {at.x + size * 0.05f, at.y + size * 0.05f}, IM_COL32(0, 0, 0, 180),
                     text);
        list.AddText(font, size, at, IM_COL32(255, 235, 235, 255), text);
        return;
    }
    edges(list, window, strength);
    // The sign's radius is 5% of the window height up to a clip.w of 4, then shrinks to 2% at 10
    // and stays there.
    for (const glm::vec3& head : alert.heads) {
        const glm::vec4 clip = view.projection * view.view * glm::vec4(head, 1);
        if (clip.w <= 0.05f) continue; // behind the eye
        // Nearer is bigger, within reason; close up, her head leaves the view above, and the
        // sign stays at its edge.
        const float r =
            std::clamp(0.05f * window.y * 4.0f / clip.w, 0.02f * window.y, 0.05f * window.y);
        // Clip coordinates run from -1 to 1 with y up, while the window's y runs down, hence the
        // flip.
        glm::vec2 at = {(clip.x / clip.w + 1) * 0.5f * window.x,
                        (1 - clip.y / clip.w) * 0.5f * window.y};
        at = glm::clamp(at, glm::vec2(2 * r), window - 2 * r);
        sign(list, font, {at.x, at.y}, r);
    }
}

} // namespace desktop
