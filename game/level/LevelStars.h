// The stars picked up in the level being played: the aim ray counts them (its class-level
// `i_stars` is this count), the level end pays them.
#pragma once

#include <cstdint>

namespace game {

struct LevelStars {
    static inline std::int32_t picked = 0;
};

} // namespace game
