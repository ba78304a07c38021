/*
 * Binds and runs a walker whose unguarded trigger at currentPoint 2 fires once, because it raises
 * is_stop and script_frame then returns early.
 */
#include "game/teacher/M3l2_pathFollowerStart.h"

namespace game {

namespace {
using W = M3l2_pathFollowerStart;

const Triggers kTriggers = {
    {2,
     nullptr,
     {raise("is_stop"), raise("is_point3"), flag("is_pick"), show("cloth_in_hand"),
      offset_x(-2.5)}},
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "cloth_in_hand", &W::cloth_in_hand, "pickSound", &W::pickSound);
    // Comes before script, which checks these rows together with the table.
    WalkerBinding::acts_op(c, "Stop", {halt(), raise("is_stop"), play("pickSound")});
    WalkerBinding::script(c, kTriggers, form::changex_camera);
}

void W::start() {
    // Hides the cloth until the trigger shows it.
    WalkerBinding::begin_script(*this, {}, {cloth_in_hand});
}

void W::update() {
    WalkerBinding::script_frame(*this, kTriggers);
}

} // namespace game
