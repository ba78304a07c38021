/*
 * Draws the level list as a table with one column per mode. It is rebuilt on every call and keeps
 * nothing between frames; a pressed button goes straight to LevelMenu::choose() in the middle of
 * drawing.
 */
#include "app/desktop/LevelMenuView.h"

#include "app/desktop/LevelMenu.h"

#include <imgui.h>
#include <string>

namespace desktop {

void LevelMenuView::draw(engine::Engine& engine, const CanvasLayout& canvas, ImFont* font) {
    if (!LevelMenu::shown_over(engine)) return;
    const glm::vec4 box = canvas.to_window_box({290, 340, 700, 340});
    const float s = canvas.scale;
    ImGui::SetNextWindowPos({box.x, box.y});
    // The box holds two opposite corners, so the size is their difference.
    ImGui::SetNextWindowSize({box.z - box.x, box.w - box.y});
    ImGui::SetNextWindowBgAlpha(0.35f);
    ImGui::Begin("##levels", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushFont(font);
    ImGui::SetWindowFontScale(s * 0.55f);
    const auto entries = LevelMenu::entries();
    if (ImGui::BeginTable("modes", 3)) {
        for (int mode = 1; mode <= 3; ++mode) {
            ImGui::TableNextColumn();
            ImGui::Text("Mode %d", mode);
            for (const LevelEntry& e : entries) {
                if (e.mode != mode) continue;
                // ImGui shows only the text before ## but identifies the button by the whole
                // string. Level 3 of mode 2 is "Level 3##2_3"; without the ending it would share
                // its id with level 3 of another mode.
                const std::string id = "Level " + std::to_string(e.level) + "##" +
                                       std::to_string(e.mode) + "_" + std::to_string(e.level);
                if (ImGui::Button(id.c_str(), {-1, 56 * s}))
                    LevelMenu::choose(engine, e.mode, e.level);
                if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", e.label.c_str());
            }
        }
        ImGui::EndTable();
    }
    ImGui::PopFont();
    // Due whatever Begin() returned, unlike EndTable(), which is called only when BeginTable()
    // returned true.
    ImGui::End();
}

} // namespace desktop
