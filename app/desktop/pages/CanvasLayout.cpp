/*
 * Fits the canvas into a window by the smaller axis ratio and centres it, and converts boxes
 * corner by corner.
 */
#include "app/desktop/pages/CanvasLayout.h"

#include <algorithm>

namespace desktop {

CanvasLayout CanvasLayout::fit(glm::vec2 window) {
    CanvasLayout c;
    // The floor stops to_canvas dividing by zero in a window without size.
    c.scale = std::max(std::min(window.x / kWidth, window.y / kHeight), 1e-3f);
    c.offset = (window - glm::vec2(kWidth, kHeight) * c.scale) * 0.5f;
    return c;
}

glm::vec4 CanvasLayout::to_window_box(glm::vec4 rect) const {
    const glm::vec2 a = to_window({rect.x, rect.y});
    const glm::vec2 b = to_window({rect.x + rect.z, rect.y + rect.w});
    return {a.x, a.y, b.x, b.y};
}

} // namespace desktop
