// Runs the engine frame by frame at a fixed rate, as the playtest runner does: frame k
// ends at exactly k/fps seconds of unscaled time.
#pragma once

#include "engine/Engine.h"

#include <cstdint>

namespace app {

class FrameDriver {
public:
    FrameDriver(engine::Engine& engine, int fps) : engine_(engine), fps_(fps) {}

    void frame();
    double seconds() const; // unscaled time so far
    double frame_seconds() const { return 1.0 / fps_; }
    engine::Engine& engine() const { return engine_; }

private:
    engine::Engine& engine_;
    int fps_;
    std::int64_t frames_ = 0;
};

} // namespace app
