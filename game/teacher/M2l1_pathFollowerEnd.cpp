#include "game/teacher/M2l1_pathFollowerEnd.h"

namespace game {

namespace {
using W = M2l1_pathFollowerEnd;

// Its "load_next" does nothing: the level is won 22 s after the exit, not 5 s after she cries.
const Triggers kTriggers = {cries_at(2, "is_point3")};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::crying(c, kTriggers, form::load_next_empty);
}

} // namespace game
