/*
 * Turns measured frame time into whole scaled ticks and hands them out again as fixed steps.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

Ticks Time::advance(Ticks unscaled) {
    unscaled = std::clamp<Ticks>(unscaled, 0, kMaxFrameTime);
    unscaled_delta_ = unscaled;
    unscaled_now_ += unscaled;
    // At scale 0.25, 10 ticks give 2.5: 2 are added and 0.5 carried, so the next 10 add 3.
    const double exact = static_cast<double>(unscaled) * scale_ + carry_;
    const double whole = std::floor(exact);
    carry_ = exact - whole;
    scaled_delta_ = static_cast<Ticks>(whole);
    scaled_now_ += scaled_delta_;
    fixed_pending_ += scaled_delta_;
    return scaled_delta_;
}

bool Time::take_fixed_step() {
    if (fixed_pending_ < kFixedStep) return false;
    fixed_pending_ -= kFixedStep;
    return true;
}

} // namespace engine
