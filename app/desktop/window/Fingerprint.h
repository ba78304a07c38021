// A cheap fingerprint (FNV-1a) of what a frame would draw, to tell it from the last one drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace desktop {

class Fingerprint {
public:
    void mix(const void* bytes, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < n; ++i)
            h_ = (h_ ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void add(const T& value) { mix(&value, sizeof value); }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

} // namespace desktop
