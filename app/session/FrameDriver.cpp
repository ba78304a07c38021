/*
 * Cuts unscaled time into whole-tick frames and reads the time so far back in seconds.
 */
#include "app/session/FrameDriver.h"

namespace app {

engine::Ticks FixedFrames::next() {
    // Division rounds down: 10 ticks a second at 3 fps would give frames of 3, 3 and 4.
    const auto at = [this](std::int64_t k) { return k * engine::kTicksPerSecond / fps_; };
    const engine::Ticks dt = at(frames_ + 1) - at(frames_);
    ++frames_;
    return dt;
}

double FrameDriver::seconds() const {
    return engine::ticks_to_seconds(engine_.time().unscaled_now());
}

} // namespace app
