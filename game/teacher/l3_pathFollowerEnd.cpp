/*
 * Stops her at index 2, where she cries; "load_next" follows 5 s later.
 */
#include "game/teacher/l3_pathFollowerEnd.h"

namespace game {

namespace {
using W = l3_pathFollowerEnd;

const Triggers kTriggers = {cries_at(2, "is_point3")};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::crying(c, kTriggers);
}

} // namespace game
