// The teacher's line of sight: a ray along her forward direction; the player in it raises
// the teacher walkers' detection flags.
#pragma once

#include "engine/core/Behaviour.h"

#include <cstdint>

namespace game {

class madam_raycast : public engine::Behaviour {
    ENGINE_CLASS(madam_raycast)
public:
    static void bind(engine::ClassBuilder<madam_raycast>& c);

    void start() override;
    void update() override;

    std::int32_t distance = 8;
};

} // namespace game
