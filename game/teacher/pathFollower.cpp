#include "game/teacher/pathFollower.h"

#include "engine/Engine.h"
#include "game/teacher/WalkerSteps.h"

namespace game {

bool pathFollower::is_player_detected = false;
float pathFollower::speed = 0;

void pathFollower::bind(engine::ClassBuilder<pathFollower>& c) {
    c.static_field("is_player_detected", &is_player_detected);
    c.static_field("speed", &speed);
    c.field("teacher", &pathFollower::teacher);
    c.field("player", &pathFollower::player);
    c.field("level_endPlayer", &pathFollower::level_endPlayer);
    c.field("canvas", &pathFollower::canvas);
    c.field("newspaper_in_hand", &pathFollower::newspaper_in_hand).optional = true;
    c.field("newspaper_on_ground", &pathFollower::newspaper_on_ground).optional = true;
    c.field("path", &pathFollower::path);
    c.field("reachDistance", &pathFollower::reachDistance);
    c.field("currentPoint", &pathFollower::currentPoint);
    c.field("is_strt_Walk", &pathFollower::is_strt_Walk);
    c.field("is_gunshoot", &pathFollower::is_gunshoot);
    c.field("yawn_sound", &pathFollower::yawn_sound);
    c.field("detected_sound", &pathFollower::detected_sound);
    c.field("killSound", &pathFollower::killSound);
    c.field("is_Sound1", &pathFollower::is_Sound1);
    c.field("is_soundPlay", &pathFollower::is_soundPlay);
    c.op("load_next", &pathFollower::load_next);
}

void pathFollower::start() {
    is_Sound1 = is_soundPlay = is_strt_Walk = false;
    is_player_detected = false;
    agent = object().get<engine::NavAgent>();
    speed = kWalkSpeed;
    if (newspaper_in_hand) newspaper_in_hand->set_active(false);
    if (newspaper_on_ground) newspaper_on_ground->set_active(true);
    start_routine(PickPaper());
    log("Start");
}

engine::Routine pathFollower::PickPaper() {
    yawn_sound->play();
    co_await engine::wait(2.5);
    is_strt_Walk = true;
    set_flag(object(), "is_walk", true);
    co_await engine::wait(3);
    set_flag(object(), "is_pick", true);
    if (agent) agent->speed = 0;
    co_await engine::wait(3);
    if (newspaper_in_hand) newspaper_in_hand->set_active(true);
    if (newspaper_on_ground) newspaper_on_ground->set_active(false);
    co_await engine::wait(3);
    set_flag(object(), "is_pick", false);
    if (agent) agent->speed = kWalkSpeed;
}

void pathFollower::update() {
    if (!is_strt_Walk || !agent || path.empty()) return;
    patrol_frame({object(), *agent, path, currentPoint, reachDistance, is_player_detected,
                  is_Sound1, teacher, player, level_endPlayer, canvas, detected_sound, killSound});
}

void pathFollower::load_next() {
    lose_level(engine());
}

} // namespace game
