// The 1280 x 720 canvas fitted into the window: one scale for both axes, centred, with
// bars on the long sides.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace desktop {

struct CanvasLayout {
    static constexpr float kWidth = 1280, kHeight = 720;

    float scale = 1;
    glm::vec2 offset = {0, 0}; // the canvas's top left in window pixels

    static CanvasLayout fit(glm::vec2 window);
    glm::vec2 to_window(glm::vec2 canvas) const { return offset + canvas * scale; }
    glm::vec2 to_canvas(glm::vec2 window) const { return (window - offset) / scale; }
    // [x, y, w, h] in canvas units to [x0, y0, x1, y1] in window pixels.
    glm::vec4 to_window_box(glm::vec4 rect) const;
};

} // namespace desktop
