// Fixed frame times, for every headless run (playtests, autoplay) and the window's fixed
// frames: frame k ends at exactly k/fps seconds of unscaled time, so no rounding adds up.
#pragma once

#include "engine/Engine.h"

#include <cstdint>

namespace app {

class FixedFrames {
public:
    explicit FixedFrames(int fps) : fps_(fps) {}
    // The length of the next frame.
    engine::Ticks next();
    int fps() const { return fps_; }

private:
    int fps_;
    std::int64_t frames_ = 0;
};

class FrameDriver {
public:
    FrameDriver(engine::Engine& engine, int fps) : engine_(engine), frames_(fps) {}

    void frame() { engine_.run_frame(frames_.next()); }
    double seconds() const; // unscaled time so far
    double frame_seconds() const { return 1.0 / frames_.fps(); }
    engine::Engine& engine() const { return engine_; }

private:
    engine::Engine& engine_;
    FixedFrames frames_;
};

} // namespace app
