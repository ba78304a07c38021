// Draws the scene's on-screen elements (panels, images, texts, buttons) in scene order at
// their canvas rects fitted to the window. Buttons that are not interactable are greyed.
#pragma once

#include "app/desktop/pages/CanvasLayout.h"
#include "app/desktop/pages/ShownBalances.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Button;
class Scene;
} // namespace engine

namespace desktop {

class UiPainter {
public:
    // `hover`: the pointer in window pixels, to light the button under it; `focused`: the
    // control the keyboard would press, ringed; `shown`: labels shown with other words.
    static void draw(const engine::Scene& scene, const CanvasLayout& canvas, ImDrawList& list,
                     ImFont* font, glm::vec2 hover, const engine::Button* focused = nullptr,
                     const ShownTexts* shown = nullptr, const ClaimedCells* claimed = nullptr);
};

} // namespace desktop
