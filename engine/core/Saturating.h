// Balances and counts kept in 32 bits (coins, stars) add up to their limit and stop there:
// a profile at the edge never wraps round to a debt.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

inline std::int32_t saturating_add(std::int32_t a, std::int64_t b) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // b itself may be past 32 bits; a sum past 64 cannot come from these.
    return static_cast<std::int32_t>(std::clamp(std::clamp(b, lo - hi, hi - lo) + a, lo, hi));
}

} // namespace engine
