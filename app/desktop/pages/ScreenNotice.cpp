/*
 * Holds one line of text with a countdown and paints it centred on a dark box. show() replaces the
 * text and restarts the countdown, advance() empties the text at zero, and draw() goes by the text
 * alone, so a notice stays up until advance() has been given enough seconds.
 */
#include "app/desktop/pages/ScreenNotice.h"

#include <utility>

#include <cfloat>
#include <imgui.h>

namespace desktop {

void ScreenNotice::show(std::string text) {
    text_ = std::move(text);
    left_ = kSeconds;
}

void ScreenNotice::advance(double seconds) {
    if (left_ <= 0) return;
    left_ -= seconds;
    if (left_ <= 0) text_.clear();
}

void ScreenNotice::draw(const CanvasLayout& canvas, ImFont* font) const {
    if (text_.empty() || !font) return;
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const float size = 26 * canvas.scale;
    const glm::vec4 box = canvas.to_window_box({140, 600, 1000, 80});
    list.AddRectFilled({box.x, box.y}, {box.z, box.w}, IM_COL32(20, 16, 40, 235),
                       10 * canvas.scale);
    // Leaves 12 canvas units free at each side: the box is 1000 wide, so lines wrap at 976.
    const float wrap = box.z - box.x - 24 * canvas.scale;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, text_.c_str());
    list.AddText(font, size, {(box.x + box.z - extent.x) / 2, (box.y + box.w - extent.y) / 2},
                 IM_COL32(255, 255, 255, 255), text_.c_str(), nullptr, wrap);
}

} // namespace desktop
