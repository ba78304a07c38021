// Seeded random integers: the same seed gives the same game on every machine.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : state_(seed) {}
    void reseed(std::uint64_t seed) { state_ = seed; }

    // Uniform in [low, high); low when the range is empty.
    int range(int low, int high) {
        if (high <= low) return low;
        const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{high} - low);
        // Rejection keeps the draw uniform for spans that don't divide 2^64.
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t x;
        do
            x = next();
        while (x >= limit);
        return static_cast<int>(low + static_cast<std::int64_t>(x % span));
    }

private:
    std::uint64_t next() { // splitmix64
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

} // namespace engine
