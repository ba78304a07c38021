// Draws the scene's on-screen elements (panels, images, texts, buttons) in scene order at
// their canvas rects fitted to the window. Buttons that are not interactable are greyed.
#pragma once

#include "app/desktop/pages/CanvasLayout.h"
#include "app/desktop/pages/Catalogue.h"
#include "app/desktop/pages/ShownBalances.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Button;
class Scene;
class Text;
} // namespace engine

namespace desktop {

// What the window shows over the scene's own: the words from the catalogue, the balances
// from the profile, the lines being typed, the calendar's claimed days.
struct Shown {
    const Catalogue* words = nullptr;
    ShownTexts texts;  // shown as they are, instead of the label's
    ShownTexts typing; // the whole line a label is being typed towards
    ClaimedCells claimed;

    std::string text(const engine::Text& label) const;
    std::string label(const std::string& text) const;
};

class UiPainter {
public:
    // `hover`: the pointer in window pixels, to light the button under it; `focused`: the
    // control the keyboard would press, ringed; `shown`: what is shown instead.
    static void draw(const engine::Scene& scene, const CanvasLayout& canvas, ImDrawList& list,
                     ImFont* font, glm::vec2 hover, const engine::Button* focused = nullptr,
                     const Shown* shown = nullptr);
};

} // namespace desktop
