#include "app/desktop/window/QualityProbe.h"

#include <algorithm>

namespace desktop {

const RenderQuality* QualityProbe::add(double ms) {
    if (++seen_ <= kWarm || static_cast<int>(ms_.size()) >= kMeasured) return nullptr;
    ms_.push_back(ms);
    if (static_cast<int>(ms_.size()) < kMeasured) return nullptr;
    std::vector<double> sorted = ms_;
    std::nth_element(sorted.begin(), sorted.begin() + kMeasured / 2, sorted.end());
    median_ = sorted[kMeasured / 2];
    return &RenderQualities::chosen_for(median_);
}

} // namespace desktop
