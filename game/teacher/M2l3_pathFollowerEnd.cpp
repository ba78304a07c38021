#include "game/teacher/M2l3_pathFollowerEnd.h"

namespace game {

namespace {
using W = M2l3_pathFollowerEnd;

const Triggers kTriggers = {
    {2, "is_point4", {offset_y(1.5), offset_z(-2)}}, // the camera moves once
    cries_at(3, "is_point3"),
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::crying(c, kTriggers);
}

} // namespace game
