#include "app/desktop/render/RenderQuality.h"

#include <cmath>
#include <limits>

namespace desktop {

const std::array<RenderQuality, 3>& RenderQualities::levels() {
    static const std::array<RenderQuality, 3> kLevels = {{
        {"Full", 1.0f, true, 10.5},
        {"Balanced", 0.75f, true, 12.5},
        {"Fast", 0.5f, false, std::numeric_limits<double>::infinity()},
    }};
    return kLevels;
}

const RenderQuality* RenderQualities::named(const std::string& name) {
    for (const RenderQuality& q : levels())
        if (name == q.name) return &q;
    return nullptr;
}

const RenderQuality& RenderQualities::chosen_for(double full_ms) {
    // A measure that is no number says nothing of the machine: the lightest level is safe.
    if (!std::isfinite(full_ms) || full_ms < 0) return levels().back();
    for (const RenderQuality& q : levels())
        if (full_ms <= q.most_full_ms) return q;
    return levels().back();
}

} // namespace desktop
