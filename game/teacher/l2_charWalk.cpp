/*
 * Sets is_strt_Walk in start() with no opening routine before it, then leaves each frame to the
 * shared patrol code.
 */
#include "game/teacher/l2_charWalk.h"

namespace game {

void l2_charWalk::bind(engine::ClassBuilder<l2_charWalk>& c) {
    WalkerBinding::patrol(c, form::load_next_plain);
}

void l2_charWalk::start() {
    is_strt_Walk = true;
    is_Sound1 = false;
    is_player_detected = false;
    agent = object().get<engine::NavAgent>();
    speed = kWalkSpeed;
    log("Start");
}

void l2_charWalk::update() {
    WalkerBinding::patrol_frame(*this);
}

} // namespace game
