// The teaser's pokes heard: the game's teaser plays no sound, so the window plays the scene's
// "PokeHead" or "PokeBelly" source on the frame the teacher starts to react to a poke (her
// "isHeadHit" or "isBelly" flag rises). Nothing of the game's changes.
#pragma once

#include <cstdint>

namespace engine {
class Engine;
} // namespace engine

namespace desktop {

class PokeSound {
public:
    void after_frame(engine::Engine& engine);

private:
    std::uint64_t generation_ = 0;
    bool head_ = false, belly_ = false;
};

} // namespace desktop
