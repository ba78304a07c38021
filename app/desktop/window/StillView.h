// The window's picture as last drawn, against what this frame would draw: a frame is drawn
// only when the game's time runs its 3D view, the view shows something new, or the overlays
// changed. A still panel over a level then costs what a still menu does.
#pragma once

#include "engine/core/Ticks.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {
class Engine;
}

namespace desktop {

class StillView {
public:
    // After the game's frames in which `real_seconds` went by, before drawing: whether the 3D
    // view must be drawn whatever the overlays show.
    bool view_due(engine::Engine& engine, glm::ivec2 viewport, double real_seconds);
    // Whether the frame is drawn, given the overlays' fingerprint and what `view_due` said;
    // taken as drawn when it is.
    bool frame_due(std::uint64_t overlays, bool view_due);
    // The window's pixels went (uncovered, resized): the next frame is drawn.
    void forget() { overlays_ = 0; }
    // The game's time ran at the last `view_due`.
    bool time_ran() const { return ran_; }

private:
    engine::Ticks seen_time_ = 0; // the game's time at the last look
    bool ran_ = false;
    // 0: not taken, while the view moved; the next still frame is drawn once more.
    std::uint64_t view_ = 0, drawn_view_ = 0, overlays_ = 0;
};

} // namespace desktop
