// What a 3D view shows, in one number to compare frame to frame: the viewport, the camera,
// every object's place, parent, activity and fields, the poses' flags, the agents on their way,
// the effects at play, the teacher's chase and the game's time to the millisecond. Equal numbers,
// the same picture; more than the renderer reads goes in, so that anything it might draw from
// counts (when unsure, it draws again).
#pragma once

#include "engine/core/Ticks.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {
class Engine;
}

namespace desktop {

class ViewSignature {
public:
    // Finer than any motion shows: the paused game's time, creeping on at a millionth, would
    // take a quarter of an hour to cross one.
    static constexpr engine::Ticks kTimeGrain = engine::kTicksPerSecond / 1000;

    static std::uint64_t of(const engine::Engine& engine, glm::ivec2 viewport);
};

} // namespace desktop
