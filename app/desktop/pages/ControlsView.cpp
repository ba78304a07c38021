/*
 * Draws the controls card straight into a draw list, laid out in canvas units and scaled to the
 * window. The rows come from one table, whose length also sets the card's height.
 */
#include "app/desktop/pages/ControlsView.h"

#include <imgui.h>

namespace desktop {

const ControlRow ControlsView::kRows[] = {
    {"Walk", "W A S D or the arrows", "left stick"},
    {"Look", "the mouse", "right stick"},
    {"Action: open, take, use", "Space, E or a click", "A"},
    {"Pause", "Esc", "Start"},
    {"Hint shop", "H", ""},
    {"Menus", "arrows and Enter", "d-pad and A"},
    {"These controls", "F1", "Back"},
};
// The header declares the table without a length, so it can be counted only here, after its
// definition.
const int ControlsView::kRowCount = static_cast<int>(std::size(ControlsView::kRows));

void ControlsView::draw(ImDrawList& list, const CanvasLayout& canvas, ImFont* font,
                        const std::string& pad) {
    const bool with_pad = !pad.empty();
    // Both widths are centred on x = 640, the middle of the canvas; a change to one edge needs the
    // opposite change to the other.
    const float x0 = with_pad ? 140 : 240, x1 = with_pad ? 1140 : 1040;
    const float row = 52, top = 150;
    // Seven rows give 150 + 90 + 364 + 50 = 654, inside the canvas height of 720; two more rows
    // would not fit.
    const float y1 = top + 90 + row * static_cast<float>(kRowCount) + 50;
    const auto at = [&](float x, float y) {
        const glm::vec2 w = canvas.to_window({x, y});
        return ImVec2(w.x, w.y);
    };
    // Font sizes, roundings and line widths do not pass through at(), so they are scaled by hand.
    const float s = canvas.scale;
    list.AddRectFilled(at(x0, top), at(x1, y1), IM_COL32(20, 22, 30, 225), 18 * s);
    list.AddRect(at(x0, top), at(x1, y1), IM_COL32(255, 200, 80, 200), 18 * s, 0, 3 * s);
    list.AddText(font, 40 * s, at(x0 + 30, top + 20), IM_COL32(255, 216, 80, 255), "Controls");
    const float keys_x = x0 + 360, pad_x = x0 + 760;
    const ImU32 head = IM_COL32(180, 190, 210, 255), ink = IM_COL32_WHITE;
    list.AddText(font, 24 * s, at(keys_x, top + 36), head, "keyboard and mouse");
    if (with_pad) list.AddText(font, 24 * s, at(pad_x, top + 36), head, pad.c_str());
    for (int i = 0; i < kRowCount; ++i) {
        const float y = top + 90 + row * static_cast<float>(i);
        list.AddText(font, 28 * s, at(x0 + 30, y), ink, kRows[i].what);
        list.AddText(font, 28 * s, at(keys_x, y), IM_COL32(255, 226, 160, 255), kRows[i].keys);
        if (with_pad)
            list.AddText(font, 28 * s, at(pad_x, y), IM_COL32(160, 226, 255, 255), kRows[i].pad);
    }
    list.AddText(font, 22 * s, at(x0 + 30, y1 - 40), head, "F1 or a click closes this card");
}

} // namespace desktop
