// FNV-1a over bytes: a cheap fingerprint to tell data from other data (a cache from another
// build's, a frame's picture from the last one drawn); no defence against a crafted collision.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Fingerprint {
public:
    void mix(const void* bytes, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < n; ++i)
            h_ = (h_ ^ b[i]) * 0x100000001b3ull;
    }
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void add(const T& value) { mix(&value, sizeof value); }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

} // namespace engine
