/*
 * Shows one bowl's journey with separate scene objects: index 3 trades the shelf bowl for the one
 * in her hand, and 5 s after index 4 "Stop" puts it on the table.
 */
#include "game/teacher/l2_pathFollowerStrt.h"

namespace game {

namespace {
using W = l2_pathFollowerStrt;

// Both rows need their guards. Without is_point4, each frame spent at index 4 would queue another
// "Stop".
const Triggers kTriggers = {
    picks_up_at(3, "is_point3", "bowl_on_shelf", "bowl_n_hand"),
    // She walks on after index 4 until "Stop" runs.
    {4, "is_point4", {log_line("point 4"), call_after("Stop", 5)}},
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "bowl_on_shelf", &W::bowl_on_shelf, "bowl_n_hand", &W::bowl_n_hand,
                          "bowl_on_table", &W::bowl_on_table, "pickSound", &W::pickSound);
    // This "Stop" is a list of acts, not a method; the name must match the one in call_after
    // above.
    WalkerBinding::acts_op(c, "Stop", set_down("bowl_n_hand", "bowl_on_table"));
    WalkerBinding::script(c, kTriggers,
                          form::changex_camera | form::load_next_plain | form::pick_paper);
}

void W::start() {
    WalkerBinding::begin_script(*this, {bowl_on_shelf}, {bowl_n_hand, bowl_on_table});
}

void W::update() {
    WalkerBinding::script_frame(*this, kTriggers);
}

} // namespace game
