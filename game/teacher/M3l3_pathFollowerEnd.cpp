/*
 * Binds a seat-swap walker whose trigger fires at currentPoint 2.
 */
#include "game/teacher/M3l3_pathFollowerEnd.h"

namespace game {

void M3l3_pathFollowerEnd::bind(engine::ClassBuilder<M3l3_pathFollowerEnd>& c) {
    WalkerBinding::seat_swap(c, {sits_at(2, "is_point4")});
}

} // namespace game
