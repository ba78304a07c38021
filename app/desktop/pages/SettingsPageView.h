// Draws the window's Settings page as one of the game's panels: its violet, its orange
// controls, its font; a table of rows, each a setting's name and its control (the volumes,
// the brightness and the mouse sensitivity as sliders, inverted look and fullscreen as On/Off,
// the window sizes that fit the display, the language), and Done, in the catalogue's words.
// ImGui's navigation moves over it by keys and pad. What the player changes goes straight to
// the SettingsPage.
#pragma once

#include "app/desktop/pages/CanvasLayout.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

struct ImFont;

namespace desktop {

class Catalogue;
class SettingsPage;

class SettingsPageView {
public:
    // A control as drawn: its label and its box in window points (left, top, right, bottom).
    struct Drawn {
        std::string label;
        glm::vec4 box;
    };

    // False once Done is pressed. `drawn`, when given, gets the page's controls this frame,
    // each by its key (its English words, whatever the words shown).
    static bool draw(SettingsPage& page, const CanvasLayout& canvas, ImFont* font,
                     std::vector<Drawn>* drawn = nullptr, const Catalogue* words = nullptr);
};

} // namespace desktop
