/*
 * Binds and runs a walker whose single trigger, at currentPoint 2, swaps the cake in her hand for
 * the one on the table and ends her script.
 */
#include "game/teacher/M3l3_pathFollowerStart.h"

namespace game {

namespace {
using W = M3l3_pathFollowerStart;
constexpr double kSoundAfter = 1.0;

// Needs no guard, as is_stop ends the frames that could fire it again.
const Triggers kTriggers = {
    {2,
     nullptr,
     {hide("cakeinhand"), show("cakeOnTable"), call_after("SoundPlay", kSoundAfter),
      raise("is_stop"), raise("is_point3"), flag("is_idle")}},
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "cakeinhand", &W::cakeinhand, "cakeOnTable", &W::cakeOnTable,
                          "pickSound", &W::pickSound);
    // Has to precede script, whose check looks SoundPlay up among the registered operations.
    WalkerBinding::acts_op(c, "SoundPlay", {play("pickSound")});
    WalkerBinding::acts_op(c, "Stop", {halt(), raise("is_stop"), play("pickSound")});
    WalkerBinding::script(c, kTriggers, form::changex_camera);
}

void W::start() {
    WalkerBinding::begin_script(*this);
    set_flag(object(), "is_pick", true); // the cake is in her hands from the first frame
}

void W::update() {
    WalkerBinding::script_frame(*this, kTriggers);
}

} // namespace game
