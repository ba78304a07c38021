// The look of the window's own pages over the pause panel: an ImGui window set on a box of
// the canvas, and the game's orange buttons in its font.
#pragma once

#include "app/desktop/pages/CanvasLayout.h"

#include <glm/vec4.hpp>

struct ImFont;

namespace desktop {

// Begins an undecorated ImGui window on `rect` (canvas units); framed or see-through. Ended
// by ImGui::End() whatever it returns.
bool begin_box(const char* id, const CanvasLayout& canvas, glm::vec4 rect, bool framed);
void push_page_style(const CanvasLayout& canvas, ImFont* font);
void pop_page_style();

} // namespace desktop
