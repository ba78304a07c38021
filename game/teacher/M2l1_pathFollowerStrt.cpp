#include "game/teacher/M2l1_pathFollowerStrt.h"

namespace game {

namespace {
using W = M2l1_pathFollowerStrt;

// The three offset components in one frame, x, y, z.
const Triggers kTriggers = {
    {2,
     "is_point1",
     {raise("is_stop"), flag("is_pick"), offset_x(-1.7), offset_y(0.47), offset_z(3.35)}},
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::script(c, kTriggers, form::stop_plain);
}

} // namespace game
