// Draws the teacher's attention over the view: while she chases, the edge of the window
// reddens and pulses and a sign hangs over her head; once caught, the whole view flushes
// red under a "CAUGHT!" banner.
#pragma once

#include "app/desktop/pages/ChaseAlert.h"
#include "app/desktop/render/CameraView.h"

#include <glm/vec2.hpp>

struct ImDrawList;
struct ImFont;

namespace desktop {

class ChaseAlertView {
public:
    // `window` is the window's size in the draw list's units; `seconds` drives the pulse.
    static void draw(const ChaseAlert& alert, const CameraView& view, glm::vec2 window,
                     ImDrawList& list, ImFont* font, double seconds);
    // How strongly the edge reddens, 0..1.
    static float edge_strength(const ChaseAlert& alert, double seconds);
};

} // namespace desktop
