// Frame time: unscaled (what the device measured, clamped) and scaled by the time scale.
#pragma once

#include "engine/core/Ticks.h"

namespace engine {

class Time {
public:
    // Advances by one frame of `unscaled` ticks; returns the scaled ticks it added.
    Ticks advance(Ticks unscaled);

    Ticks now() const { return scaled_now_; }
    Ticks unscaled_now() const { return unscaled_now_; }
    Ticks delta_ticks() const { return scaled_delta_; }
    double delta() const { return ticks_to_seconds(scaled_delta_); }
    double unscaled_delta() const { return ticks_to_seconds(unscaled_delta_); }
    double fixed_delta() const { return ticks_to_seconds(kFixedStep); }

    double scale() const { return scale_; }
    void set_scale(double scale) { scale_ = scale < 0 ? 0 : scale; }

    // Takes whole fixed steps out of the scaled time accumulated so far.
    bool take_fixed_step();

private:
    Ticks unscaled_now_ = 0;
    Ticks scaled_now_ = 0;
    Ticks unscaled_delta_ = 0;
    Ticks scaled_delta_ = 0;
    Ticks fixed_pending_ = 0;
    double scale_ = 1.0;
    double carry_ = 0.0; // the fraction of a tick a slow time scale has not yet added
};

} // namespace engine
