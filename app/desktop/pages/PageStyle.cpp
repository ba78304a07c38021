/*
 * Sets up the ImGui window and the button look shared by the pages. Call begin_box first, then
 * push_page_style, and pop the style before ImGui::End.
 */
#include "app/desktop/pages/PageStyle.h"

#include <imgui.h>

namespace desktop {

bool begin_box(const char* id, const CanvasLayout& canvas, glm::vec4 rect, bool framed) {
    const glm::vec2 at = canvas.to_window({rect.x, rect.y});
    ImGui::SetNextWindowPos({at.x, at.y});
    ImGui::SetNextWindowSize({rect.z * canvas.scale, rect.w * canvas.scale});
    if (!framed) ImGui::SetNextWindowBgAlpha(0);
    // Begin reads the border size, so the style can be popped right after it.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    const bool open =
        ImGui::Begin(id, nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::PopStyleVar();
    return open;
}

void push_page_style(const CanvasLayout& canvas, ImFont* font) {
    ImGui::PushFont(font);
    // The scale applies to the current window, so that window must already be begun; it makes the
    // text 30 canvas units high.
    ImGui::SetWindowFontScale(30 * canvas.scale / font->FontSize);
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(242, 140, 31, 242));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(255, 173, 77, 255));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(255, 190, 100, 255));
}

void pop_page_style() {
    // The count must match the colours pushed above.
    ImGui::PopStyleColor(3);
    ImGui::PopFont();
}

} // namespace desktop
