/*
 * Puts a timed opening in front of the shared patrol. start() resets the flags and launches
 * PickPaper, which runs alongside update() and works through the walk flag, the animator flags and
 * the agent's speed.
 */
#include "game/teacher/pathFollower.h"

#include "engine/Engine.h"

namespace game {

void pathFollower::bind(engine::ClassBuilder<pathFollower>& c) {
    WalkerBinding::patrol(c, form::load_next_plain);
    c.field("newspaper_in_hand", &pathFollower::newspaper_in_hand).optional = true;
    c.field("newspaper_on_ground", &pathFollower::newspaper_on_ground).optional = true;
    WalkerBinding::fields(c, "yawn_sound", &pathFollower::yawn_sound, "is_soundPlay",
                          &pathFollower::is_soundPlay);
}

void pathFollower::start() {
    is_Sound1 = is_soundPlay = is_strt_Walk = false;
    is_player_detected = false;
    // Fetched before PickPaper starts, since the routine changes this agent's speed.
    agent = object().get<engine::NavAgent>();
    speed = kWalkSpeed;
    if (newspaper_in_hand) newspaper_in_hand->set_active(false);
    if (newspaper_on_ground) newspaper_on_ground->set_active(true);
    start_routine(PickPaper());
    log("Start");
}

// Counted from the start: she walks at 2.5 s, halts to pick at 5.5 s, holds the paper at 8.5 s and
// walks on at 11.5 s.
engine::Routine pathFollower::PickPaper() {
    yawn_sound->play();
    co_await engine::wait(2.5);
    is_strt_Walk = true;
    set_flag(object(), "is_walk", true);
    co_await engine::wait(3);
    set_flag(object(), "is_pick", true);
    // Pairs with the reset to kWalkSpeed at the end of the routine, which lets her move again
    // after the pick.
    if (agent) agent->speed = 0;
    co_await engine::wait(3);
    if (newspaper_in_hand) newspaper_in_hand->set_active(true);
    if (newspaper_on_ground) newspaper_on_ground->set_active(false);
    co_await engine::wait(3);
    set_flag(object(), "is_pick", false);
    if (agent) agent->speed = kWalkSpeed;
}

void pathFollower::update() {
    WalkerBinding::patrol_frame(*this);
}

} // namespace game
