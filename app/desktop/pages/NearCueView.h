// Draws the near cue: an amber glow at the window's edges, stronger as she nears and on the
// side she is on; under the chase's red, which takes over once she has seen you.
#pragma once

#include "app/desktop/pages/NearCue.h"
#include "app/desktop/render/CameraView.h"

#include <glm/vec2.hpp>

struct ImDrawList;

namespace desktop {

class NearCueView {
public:
    static constexpr float kEdge = 0.12f; // of the window's shorter side
    static void draw(const NearCue& cue, const CameraView& view, glm::vec2 window,
                     ImDrawList& list);
};

} // namespace desktop
