/*
 * Binds and runs a walker whose one trigger, at currentPoint 2, raises is_stop, sets is_pick and
 * plays the crying. The row has no guard: is_stop itself keeps it from firing twice, since
 * script_frame returns early once it is set.
 */
#include "game/teacher/M3l2_pathFollowerEnd.h"

#include "engine/Engine.h"

namespace game {

namespace {
using W = M3l2_pathFollowerEnd;
constexpr float kStartReach = 0.2f;
constexpr float kHurry = 1.5f;

// Her camera stays where it is: nothing here moves it.
const Triggers kTriggers = {
    {2, nullptr, {raise("is_stop"), flag("is_pick"), play("crying")}},
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "crying", &W::crying, "vomiting", &W::vomiting, "pos_sit",
                          &W::pos_sit);
    c.op("Stop", std::function<void(W&)>([](W& w) { w.start_routine(w.Stop()); }));
    WalkerBinding::script(c, kTriggers, form::changex_empty | form::load_next_winning);
}

void W::start() {
    WalkerBinding::begin_afresh(*this, kStartReach);
    // Has to follow begin_afresh, which sets the agent to kWalkSpeed.
    if (agent) agent->speed = kHurry;
}

void W::update() {
    WalkerBinding::script_frame(*this, kTriggers);
}

engine::Routine W::Stop() {
    stop_walk(agent, is_stop);
    if (camera) camera->offset.x = -2;
    co_await engine::wait(5);
}

} // namespace game
