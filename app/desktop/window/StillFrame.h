// Whether the window may leave a frame undrawn and sleep: a still menu or panel costs the
// processor nothing between the game's due moments. Conservative: when in doubt, draw.
#pragma once

#include "engine/core/Ticks.h"

#include <cstdint>

struct ImDrawData;

namespace engine {
class Engine;
}

namespace desktop {

struct StillState {
    bool free_running = false; // not a script, a recording, a soak or screenshots
    bool events = false;       // any window event this frame
    bool held = false;         // a key or pad held
    bool video = false;        // a video overlay open
    bool moving = false;       // the game's time runs a 3D view, an animator or particles
    bool same_picture = false; // the overlays' draw data as last drawn
    // Real seconds until the game's next due call or wait; negative when nothing waits.
    double due_in = -1;
};

class StillFrame {
public:
    // No sleep is longer: the engine's frames stay below its clamp, so no time is lost.
    static constexpr double kLongest = 0.25;
    // Slower than this share of real time, the game's time stands: the pause panel's creeps on
    // at a millionth.
    static constexpr double kRunning = 0.01;

    // Real seconds to sleep instead of drawing; 0 means draw this frame.
    static double wait(const StillState& s);
    // Whether the game's time ran: `game` ticks of it went by in `real_seconds`.
    static bool time_runs(engine::Ticks game, double real_seconds);
    // What the game's running time moves: an active camera, animator or particle effect.
    static bool moving(engine::Engine& engine, bool time_runs);
    // Real seconds until the scheduler's next due item; negative when none, or when the
    // window's frames pass none of the game's time (shopping, held still): nothing comes due.
    static double due_in(engine::Engine& engine, bool frames_pass_time = true);
    // A cheap fingerprint of what the overlays draw.
    static std::uint64_t signature(const ImDrawData& data);
};

} // namespace desktop
