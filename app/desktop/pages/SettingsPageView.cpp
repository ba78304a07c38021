#include "app/desktop/pages/SettingsPageView.h"

#include "app/desktop/pages/Catalogue.h"
#include "app/desktop/pages/PageStyle.h"
#include "app/desktop/pages/SettingsPage.h"
#include "app/desktop/render/RenderQuality.h"

#include <deque>
#include <imgui.h>
#include <utility>

namespace desktop {

bool SettingsPageView::draw(SettingsPage& page, const CanvasLayout& canvas, ImFont* font,
                            std::vector<Drawn>* drawn, const Catalogue* words) {
    // The words shown, the key kept as the control's id.
    std::deque<std::string> ids; // each id lives while the frame's controls are made
    const auto say = [&](const char* key) -> const char* {
        ids.push_back((words ? words->words(key) : std::string(key)) + "##" + key);
        return ids.back().c_str();
    };
    // A slider's box is its frame, without the label beside it.
    const auto placed = [drawn](const char* label, float width = 0) {
        if (!drawn) return;
        const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
        drawn->push_back({label, {a.x, a.y, width > 0 ? a.x + width : b.x, b.y}});
    };
    const float slider = 300 * canvas.scale;
    bool open = true;
    if (begin_box("##settings", canvas, {200, 50, 620, 640}, true)) {
        push_page_style(canvas, font);
        ImGui::TextUnformatted(words ? words->words("Settings").c_str() : "Settings");
        WindowSettings s = page.settings();
        ImGui::PushItemWidth(slider);
        // Clamped as typed too (Ctrl+click types a number).
        if (ImGui::SliderFloat(say("Master volume"), &s.master_volume, 0, 1, "%.2f",
                               ImGuiSliderFlags_AlwaysClamp))
            page.set_master_volume(s.master_volume);
        placed("Master volume", slider);
        if (ImGui::SliderFloat(say("Mouse sensitivity"), &s.mouse_sensitivity,
                               WindowSettings::kMinSensitivity, WindowSettings::kMaxSensitivity,
                               "%.1f", ImGuiSliderFlags_AlwaysClamp))
            page.set_mouse_sensitivity(s.mouse_sensitivity);
        placed("Mouse sensitivity", slider);
        ImGui::PopItemWidth();
        if (ImGui::Checkbox(say("Invert look"), &s.invert_look))
            page.set_invert_look(s.invert_look);
        placed("Invert look");
        if (ImGui::Checkbox(say("Fullscreen"), &s.fullscreen)) page.set_fullscreen(s.fullscreen);
        placed("Fullscreen");
        // Two sizes a row: four in one ran past the page's right edge, out of sight.
        ImGui::TextUnformatted(words ? words->words("Window size").c_str() : "Window size");
        int in_row = 0;
        for (const glm::ivec2 size : page.offered_sizes()) {
            const std::string label = std::to_string(size.x) + "x" + std::to_string(size.y);
            if (in_row++ % 2) ImGui::SameLine(300 * canvas.scale);
            if (ImGui::RadioButton(label.c_str(), s.width == size.x && s.height == size.y))
                page.set_window_size(size);
            placed(label.c_str());
        }
        // The language: the device's, or one named in its own words.
        ImGui::TextUnformatted(words ? words->words("Language").c_str() : "Language");
        const std::pair<const char*, const char*> languages[] = {
            {"", nullptr}, {"en", "English"}, {"fr", "Français"}};
        int in_line = 0;
        for (const auto& [code, name] : languages) {
            if (in_line++) ImGui::SameLine();
            const std::string label = name ? std::string(name) + "##" + code : say("Device's");
            if (ImGui::RadioButton(label.c_str(), s.language == code)) page.set_language(code);
            placed(name ? name : "Device's");
        }
        ImGui::TextUnformatted(words ? words->words("Quality").c_str() : "Quality");
        for (const RenderQuality& q : RenderQualities::levels()) {
            if (&q != &RenderQualities::levels().front()) ImGui::SameLine();
            if (ImGui::RadioButton(say(q.name), s.quality == q.name)) page.set_quality(q.name);
            placed(q.name);
        }
        if (ImGui::Button(say("Done"), {200 * canvas.scale, 60 * canvas.scale})) open = false;
        placed("Done");
        pop_page_style();
    }
    ImGui::End();
    return open;
}

} // namespace desktop
