#include "game/teacher/M2l2_pathFollowerEnd.h"

#include "engine/Engine.h"

namespace game {

namespace {
using W = M2l2_pathFollowerEnd;
constexpr float kFreshReach = 0.2f;
constexpr float kSeatedHeading = 180.0f;

const Triggers kTriggers = {
    {2, nullptr, {offset_x(0), offset_y(2), offset_z(-2)}}, // repeats while the index holds
    {kPathEnd, nullptr, {call("Stop")}},                    // the meal stops her at once
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "crying", &W::crying, "vomiting", &W::vomiting, "pizza_on_table",
                          &W::pizza_on_table, "pizza_in_hand", &W::pizza_in_hand, "pos_sit",
                          &W::pos_sit);
    c.op("Stop", &W::Stop);
    WalkerBinding::script(c, kTriggers, form::changex_empty | form::load_next_winning);
}

void W::start() {
    WalkerBinding::begin_afresh(*this, kFreshReach);
}

void W::update() {
    WalkerBinding::seated_frame(*this, kTriggers, kSeatedHeading);
}

// The meal ends without a call: the level is won by the exit's call, 22 s after the exit.
void W::Stop() {
    start_routine(meal({engine(), object(), agent, is_stop, pizza_on_table, pizza_in_hand, crying,
                        vomiting, false}));
}

} // namespace game
