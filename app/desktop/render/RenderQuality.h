// How much of the picture the window draws, by level: the resolution the 3D view is drawn at
// (then stretched to the window) and whether figures and furniture cast contact shadows. A
// player's first session measures its first frames of play at the full level and picks the
// best level its machine holds at 60 frames a second in every room; the Settings page
// changes it. Scripts, screenshots and tests draw at the full level.
#pragma once

#include <array>
#include <string>

namespace desktop {

struct RenderQuality {
    const char* name; // in the settings file, and the page's label
    float scale;      // of the window's pixels each way
    bool shadows;
    // The longest full-level frame, as first measured, at which this level is chosen.
    double most_full_ms;
};

class RenderQualities {
public:
    // Best first.
    static const std::array<RenderQuality, 3>& levels();
    static const RenderQuality& full() { return levels().front(); }
    // The level of that name; none for any other.
    static const RenderQuality* named(const std::string& name);
    // The best level for a machine that drew play's frames at the full level in `full_ms`
    // (the median of the measure). The first view of play is one of the lighter ones: on two
    // software-rendered cores the worst room took up to 1.6 times as long at the full level,
    // 1.3 times at the balanced one, once at the fast one; each level leaves that margin.
    static const RenderQuality& chosen_for(double full_ms);
};

} // namespace desktop
