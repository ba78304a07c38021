// Game time is counted in integer microseconds, so delays are exact and runs repeat.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 1'000'000;
inline constexpr Ticks kFixedStep = 20'000;     // 0.02 s
inline constexpr Ticks kMaxFrameTime = 333'333; // a frame never counts more than 1/3 s

inline Ticks seconds_to_ticks(double seconds) {
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

inline double ticks_to_seconds(Ticks ticks) {
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

} // namespace engine
