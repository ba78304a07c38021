// Exact equality of plain values by their bits: cheaper than comparing floats one by one, and
// a change of sign of a zero or a NaN's payload still counts as a change.
#pragma once

#include <cstring>

namespace engine {

template <class T> bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace engine
