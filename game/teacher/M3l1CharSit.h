// The seated teacher of mode 3 level 1: shown by the swap of her walkers; she has nothing of
// her own to do.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class M3l1CharSit : public engine::Behaviour {
    ENGINE_CLASS(M3l1CharSit)
public:
    static void bind(engine::ClassBuilder<M3l1CharSit>&) {}
};

} // namespace game
