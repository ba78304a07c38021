/*
 * Steps the engine in whole ticks without drift, taking each frame's length between two computed
 * frame ends.
 */
#include "app/autoplay/FrameDriver.h"

namespace app {

void FrameDriver::frame() {
    // With 100 ticks at 3 fps, frames last 33, 33 and 34.
    const auto at = [this](std::int64_t k) { return k * engine::kTicksPerSecond / fps_; };
    const engine::Ticks dt = at(frames_ + 1) - at(frames_);
    ++frames_;
    engine_.run_frame(dt);
}

double FrameDriver::seconds() const {
    return engine::ticks_to_seconds(engine_.time().unscaled_now());
}

} // namespace app
