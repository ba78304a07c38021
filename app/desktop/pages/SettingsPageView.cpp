/*
 * Builds the settings panel afresh each frame and turns presses into calls on the page. draw()
 * takes a local copy of the settings, lays out the heading, the rows and the closing button
 * through small lambdas, and gives each new value to one of the page's setters, which decide what
 * is kept. Nothing is remembered here between frames. Styles are pushed in layers and must be
 * popped in the same numbers, in reverse.
 */
#include "app/desktop/pages/SettingsPageView.h"

#include "app/desktop/pages/Catalogue.h"
#include "app/desktop/pages/PageStyle.h"
#include "app/desktop/pages/SettingsPage.h"
#include "app/desktop/render/RenderQuality.h"

#include <algorithm>
#include <cfloat>
#include <deque>
#include <functional>
#include <imgui.h>
#include <utility>

namespace desktop {
namespace {

// The game's own panel: the calendar's violet, its orange controls, white words, the
// heading in the balances' yellow.
constexpr ImU32 kPanel = IM_COL32(51, 38, 89, 255);
constexpr ImU32 kTrack = IM_COL32(26, 20, 46, 255);
constexpr ImU32 kTrackLit = IM_COL32(40, 31, 70, 255);
constexpr ImU32 kOrange = IM_COL32(242, 140, 31, 242);
constexpr ImU32 kOrangeLit = IM_COL32(255, 173, 77, 255);
constexpr ImU32 kUnchosen = IM_COL32(90, 76, 130, 255);
constexpr ImU32 kUnchosenLit = IM_COL32(122, 106, 170, 255);
constexpr ImU32 kHeading = IM_COL32(250, 200, 64, 255);
constexpr glm::vec4 kBox = {200, 30, 880, 660}; // canvas units

// A choice drawn as the game's control: orange when it is the one in force, violet when not,
// lit under the pointer either way.
bool choice(const char* label, bool chosen, ImVec2 size = {0, 0}) {
    ImGui::PushStyleColor(ImGuiCol_Button, chosen ? kOrange : kUnchosen);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, chosen ? kOrangeLit : kUnchosenLit);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, chosen ? kOrangeLit : kUnchosenLit);
    // True also for a press on the choice already in force; the page's setters return early on an
    // unchanged value.
    const bool pressed = ImGui::Button(label, size);
    ImGui::PopStyleColor(3);
    return pressed;
}

// The game's ring round the control the keys and the pad would press.
void ring_if_focused(float scale) {
    // Asks about the item made last, so this has to run straight after the control, before any
    // other item.
    if (!ImGui::IsItemFocused()) return;
    // The ring stands 4 canvas units outside the control. Its corner radius grows by the same gap,
    // 12 to 16, so that it runs parallel to the rounded corner inside it.
    const float gap = 4 * scale;
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddRect({a.x - gap, a.y - gap}, {b.x + gap, b.y + gap},
                                        IM_COL32(255, 255, 255, 235), 12 * scale + gap, 0,
                                        std::max(2.0f, 4 * scale));
}

} // namespace

bool SettingsPageView::draw(SettingsPage& page, const CanvasLayout& canvas, ImFont* font,
                            std::vector<Drawn>* drawn, const Catalogue* words) {
    // Without a catalogue the key itself is shown, which is the English wording.
    const auto word = [&](const char* key) { return words ? words->words(key) : std::string(key); };
    // The words shown, the key kept as the control's id.
    std::deque<std::string> ids; // each id lives while the frame's controls are made
    // ImGui shows what stands before ## but makes the id from the whole string, so two toggles
    // that both read On keep different ids. The deque matters: push_back leaves its earlier
    // strings where they are, while a growing vector could move them and spoil pointers already
    // returned.
    const auto say = [&](const std::string& shown, const char* key) -> const char* {
        ids.push_back(shown + "##" + key);
        return ids.back().c_str();
    };
    const auto placed = [drawn, &canvas](const std::string& label) {
        ring_if_focused(canvas.scale);
        if (!drawn) return;
        const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
        drawn->push_back({label, {a.x, a.y, b.x, b.y}});
    };
    const float s = canvas.scale;
    // Background, rounding and padding are read when the window begins, so they are pushed before
    // it and popped after End().
    ImGui::PushStyleColor(ImGuiCol_WindowBg, kPanel);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 18 * s);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {28 * s, 18 * s});
    bool open = true;
    // End() stands outside this block because ImGui wants it for each window begun, even one that
    // reports nothing to draw.
    if (begin_box("##settings", canvas, kBox, true)) {
        push_page_style(canvas, font);
        // Dividing by the font's own size makes the letters 26 canvas units high whatever size it
        // was loaded at: with s at 2 and a FontSize of 52 the factor is 1. The font must not be
        // null.
        ImGui::SetWindowFontScale(26 * s / font->FontSize);
        ImGui::PushStyleColor(ImGuiCol_FrameBg, kTrack);
        ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, kTrackLit);
        ImGui::PushStyleColor(ImGuiCol_FrameBgActive, kTrackLit);
        ImGui::PushStyleColor(ImGuiCol_SliderGrab, kOrange);
        ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, kOrangeLit);
        ImGui::PushStyleColor(ImGuiCol_NavHighlight, IM_COL32(0, 0, 0, 0)); // our own ring
        ImGui::PushStyleColor(ImGuiCol_TextSelectedBg, IM_COL32(242, 140, 31, 150));
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 12 * s);
        ImGui::PushStyleVar(ImGuiStyleVar_GrabRounding, 10 * s);
        ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, 30 * s);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {12 * s, 6 * s});
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {12 * s, 8 * s});

        // The heading, centred and larger.
        const std::string title = word("Settings");
        // The larger scale is set before the title is measured, since CalcTextSize uses the
        // window's present scale; measured at the row size, the title would start too far right. A
        // title 160 units wide starts at (880 - 160) / 2 = 360.
        ImGui::SetWindowFontScale(40 * s / font->FontSize);
        ImGui::SetCursorPosX((kBox.z * s - ImGui::CalcTextSize(title.c_str()).x) / 2);
        ImGui::PushStyleColor(ImGuiCol_Text, kHeading);
        ImGui::TextUnformatted(title.c_str());
        ImGui::PopStyleColor();
        ImGui::SetWindowFontScale(26 * s / font->FontSize);

        // A copy for this frame. Sliders write into it, and the next frame starts again from what
        // the page kept. A choice pressed now is drawn as chosen from the next frame on.
        WindowSettings v = page.settings();
        // One row a setting: its name, then its control.
        const auto row = [&](const char* key, const std::function<void()>& control) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::AlignTextToFramePadding();
            ImGui::TextUnformatted(word(key).c_str());
            ImGui::TableNextColumn();
            // In ImGui a negative width reaches to the column's right edge, while zero would give
            // the default width. Sliders follow it; the buttons take their own size.
            ImGui::SetNextItemWidth(-FLT_MIN);
            control();
        };
        // Clamped as typed too (Ctrl+click types a number).
        const auto slider = [&](const char* key, float* value, float lo, float hi,
                                const char* format, void (SettingsPage::*set)(float)) {
            row(key, [&] {
                // The setting's name already stands in the left column, so the slider's label is
                // hidden behind ## and serves as its id.
                if (ImGui::SliderFloat(say("", key), value, lo, hi, format,
                                       ImGuiSliderFlags_AlwaysClamp))
                    (page.*set)(*value);
                placed(key);
            });
        };
        const auto toggle = [&](const char* key, bool on, void (SettingsPage::*set)(bool)) {
            row(key, [&] {
                // Sends the opposite of the value held when the frame began. The fixed width keeps
                // the button the same size whether it reads On or Off.
                if (choice(say(word(on ? "On" : "Off"), key), on, {160 * s, 0})) (page.*set)(!on);
                placed(key);
            });
        };
        // EndTable() belongs to a true result alone, so it stays inside this block.
        if (ImGui::BeginTable("##rows", 2)) {
            ImGui::TableSetupColumn("##name", ImGuiTableColumnFlags_WidthFixed, 300 * s);
            ImGui::TableSetupColumn("##control", ImGuiTableColumnFlags_WidthStretch);
            slider("Master volume", &v.master_volume, 0, 1, "%.2f",
                   &SettingsPage::set_master_volume);
            slider("Music", &v.music_volume, 0, 1, "%.2f", &SettingsPage::set_music_volume);
            slider("Effects", &v.effects_volume, 0, 1, "%.2f", &SettingsPage::set_effects_volume);
            slider("Brightness", &v.brightness, WindowSettings::kMinBrightness,
                   WindowSettings::kMaxBrightness, "%.2f", &SettingsPage::set_brightness);
            slider("Mouse sensitivity", &v.mouse_sensitivity, WindowSettings::kMinSensitivity,
                   WindowSettings::kMaxSensitivity, "%.1f", &SettingsPage::set_mouse_sensitivity);
            toggle("Invert look", v.invert_look, &SettingsPage::set_invert_look);
            toggle("Fullscreen", v.fullscreen, &SettingsPage::set_fullscreen);
            // Choices side by side while they fit, then on the next line: four sizes in one
            // ran past the page's right edge, out of sight, and so would the French words.
            const auto flow = [](bool first, const char* label, float width) {
                const ImGuiStyle& style = ImGui::GetStyle();
                // Zero asks for a measured width: the label without its ## part plus the padding
                // at both sides, which is how ImGui sizes such a button.
                if (width <= 0)
                    width = ImGui::CalcTextSize(label, nullptr, true).x + 2 * style.FramePadding.x;
                // The first choice has no neighbour in its row, and starts where the column does.
                if (first) return;
                // Called before the next button is made, so the last item is still the previous
                // button, and this is where the next one would end. Two sizes need 200 + 12 + 200
                // = 412 units and three need 624; beside the names the box leaves at most 880 - 56
                // - 300 = 524, so the third size goes to the next line.
                const float right = ImGui::GetItemRectMax().x + style.ItemSpacing.x + width;
                // After an item the cursor is already at the start of the following line, so the
                // cursor plus the width available gives the column's right edge.
                if (right <= ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x)
                    ImGui::SameLine();
            };
            row("Window size", [&] {
                bool first = true;
                for (const glm::ivec2 size : page.offered_sizes()) {
                    // The figures serve as the control's id too: they need no translation and no
                    // two sizes are alike.
                    const std::string label = std::to_string(size.x) + "x" + std::to_string(size.y);
                    flow(std::exchange(first, false), label.c_str(), 200 * s);
                    if (choice(label.c_str(), v.width == size.x && v.height == size.y,
                               {200 * s, 0}))
                        page.set_window_size(size);
                    placed(label);
                }
            });
            // The device's, or one named in its own words.
            row("Language", [&] {
                const std::pair<const char*, const char*> languages[] = {
                    {"", "Device's"}, {"en", "English"}, {"fr", "Français"}};
                bool first = true;
                for (const auto& [code, name] : languages) {
                    // The device's entry goes through the catalogue; the others stay as they
                    // stand, so players can find their own language whichever is in force.
                    const std::string shown = *code ? std::string(name) : word(name);
                    // say() runs first, so that flow() measures the very string the button then
                    // takes from ids.back().
                    flow(std::exchange(first, false), say(shown, name), 0);
                    if (choice(ids.back().c_str(), v.language == code)) page.set_language(code);
                    placed(name);
                }
            });
            row("Quality", [&] {
                bool first = true;
                // A level's name is the catalogue's key, part of the control's id and the value
                // given to set_quality().
                for (const RenderQuality& q : RenderQualities::levels()) {
                    flow(std::exchange(first, false), say(word(q.name), q.name), 0);
                    if (choice(ids.back().c_str(), v.quality == q.name)) page.set_quality(q.name);
                    placed(q.name);
                }
            });
            ImGui::EndTable();
        }
        // Done at the foot of the page, whatever rows stand above it.
        const ImVec2 done = {220 * s, 60 * s};
        // The top of the button stands at 660 - 24 - 60 = 576 units, unless the rows reach lower;
        // then it follows them and does not cover them.
        ImGui::SetCursorPos({(kBox.z * s - done.x) / 2,
                             std::max(ImGui::GetCursorPosY(), (kBox.w - 24) * s - done.y)});
        // Closing is only reported. The file is not written here: that takes a call to the page's
        // close().
        if (ImGui::Button(say(word("Done"), "Done"), done)) open = false;
        placed("Done");
        // Five variables and seven colours were pushed at the top of this block; a push added
        // there needs its count raised here. The heading's colour has been popped already.
        ImGui::PopStyleVar(5);
        ImGui::PopStyleColor(7);
        pop_page_style();
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
    return open;
}

} // namespace desktop
