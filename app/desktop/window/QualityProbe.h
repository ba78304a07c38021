// The first session's measure of its machine: the first frames of play drawn at the full
// quality, timed to the finished picture, and the quality their median frame allows.
#pragma once

#include "app/desktop/render/RenderQuality.h"

#include <vector>

namespace desktop {

class QualityProbe {
public:
    // Frames left out first (shaders compiled, caches warmed), then those measured.
    static constexpr int kWarm = 20, kMeasured = 30;

    // A frame of play drawn at the full quality took `ms`; the chosen quality once enough
    // were measured, else none.
    const RenderQuality* add(double ms);
    double median_ms() const { return median_; }

private:
    int seen_ = 0;
    std::vector<double> ms_;
    double median_ = 0;
};

} // namespace desktop
