#include "game/teacher/l2_charWalk.h"

#include "engine/Engine.h"
#include "game/teacher/WalkerSteps.h"

namespace game {

bool l2_charWalk::is_player_detected = false;
float l2_charWalk::speed = 0;

void l2_charWalk::bind(engine::ClassBuilder<l2_charWalk>& c) {
    c.static_field("is_player_detected", &is_player_detected);
    c.static_field("speed", &speed);
    c.field("teacher", &l2_charWalk::teacher);
    c.field("player", &l2_charWalk::player);
    c.field("level_endPlayer", &l2_charWalk::level_endPlayer);
    c.field("canvas", &l2_charWalk::canvas);
    c.field("path", &l2_charWalk::path);
    c.field("reachDistance", &l2_charWalk::reachDistance);
    c.field("currentPoint", &l2_charWalk::currentPoint);
    c.field("is_strt_Walk", &l2_charWalk::is_strt_Walk);
    c.field("is_gunshoot", &l2_charWalk::is_gunshoot);
    c.field("detected_sound", &l2_charWalk::detected_sound);
    c.field("killSound", &l2_charWalk::killSound);
    c.field("is_Sound1", &l2_charWalk::is_Sound1);
    c.op("load_next", &l2_charWalk::load_next);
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
    if (!is_strt_Walk || !agent || path.empty()) return;
    patrol_frame({object(), *agent, path, currentPoint, reachDistance, is_player_detected,
                  is_Sound1, teacher, player, level_endPlayer, canvas, detected_sound, killSound});
}

void l2_charWalk::load_next() {
    lose_level(engine());
}

} // namespace game
