#include "game/teacher/M2l2_pathFollowerStart.h"

namespace game {

namespace {
using W = M2l2_pathFollowerStart;

// One index earlier than the bowl's walk, and the pizza goes down as soon as index 3 holds.
const Triggers kTriggers = {
    picks_up_at(2, "is_point3", "pizza_on_shelf", "pizza_in_hand"),
    {3, "is_point4", {log_line("point 4"), call("Stop")}},
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "pizza_on_shelf", &W::pizza_on_shelf, "pizza_in_hand",
                          &W::pizza_in_hand, "pizza_on_table", &W::pizza_on_table, "pickSound",
                          &W::pickSound);
    WalkerBinding::acts_op(c, "Stop", set_down("pizza_in_hand", "pizza_on_table"));
    WalkerBinding::script(c, kTriggers, form::changex_camera | form::load_next_plain);
}

void W::start() {
    WalkerBinding::begin_script(*this, {pizza_on_shelf}, {pizza_in_hand, pizza_on_table});
}

void W::update() {
    WalkerBinding::script_frame(*this, kTriggers);
}

} // namespace game
