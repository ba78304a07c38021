#include "app/desktop/window/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

constexpr int kUnknownRefresh = 60;
// No display refreshes faster; a figure above this is a driver's nonsense.
constexpr int kFastestRefresh = 1000;

} // namespace

FramePacer::FramePacer(int refresh_hz) {
    const int hz = refresh_hz > 0 && refresh_hz <= kFastestRefresh ? refresh_hz : kUnknownRefresh;
    period_ = 1.0 / hz;
}

double FramePacer::wait_after(double frame_seconds) const {
    if (!std::isfinite(frame_seconds)) return 0;
    return std::clamp(period_ - frame_seconds, 0.0, period_);
}

} // namespace desktop
