/*
 * Binds a seat-swap walker whose trigger fires at currentPoint 3.
 */
#include "game/teacher/M3l4_pathFollowerEnd.h"

namespace game {

void M3l4_pathFollowerEnd::bind(engine::ClassBuilder<M3l4_pathFollowerEnd>& c) {
    WalkerBinding::seat_swap(c, {sits_at(3, "is_point4")});
}

} // namespace game
