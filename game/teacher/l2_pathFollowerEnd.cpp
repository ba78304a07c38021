/*
 * Drives the walk from a two-row trigger table: index 2 moves the camera offset, and the end of
 * the path calls Stop, which hands over to the shared meal routine.
 */
#include "game/teacher/l2_pathFollowerEnd.h"

#include "engine/Engine.h"

namespace game {

namespace {
using W = l2_pathFollowerEnd;
constexpr float kStartReach = 0.2f;
constexpr float kSeatedHeading = 270.0f;

const Triggers kTriggers = {
    {2, nullptr, {offset_z(0), offset_x(-2)}}, // repeats while the index holds
    {kPathEnd, nullptr, {call("Stop")}},       // the meal stops her at once
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "crying", &W::crying, "vomiting", &W::vomiting, "bowl_on_table",
                          &W::bowl_on_table, "bowl_in_hand", &W::bowl_in_hand, "pos_sit",
                          &W::pos_sit);
    c.op("Stop", &W::Stop);
    WalkerBinding::script(c, kTriggers,
                          form::changex_empty | form::load_next_winning | form::pick_paper);
}

void W::start() {
    WalkerBinding::begin_afresh(*this, kStartReach);
}

void W::update() {
    WalkerBinding::seated_frame(*this, kTriggers, kSeatedHeading);
}

// Meal keeps is_stop by reference, so this walker must outlive the routine. The final true makes
// the meal end with a won level.
void W::Stop() {
    start_routine(meal(
        {engine(), object(), agent, is_stop, bowl_on_table, bowl_in_hand, crying, vomiting, true}));
}

} // namespace game
