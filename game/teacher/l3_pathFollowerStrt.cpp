#include "game/teacher/l3_pathFollowerStrt.h"

#include "engine/Engine.h"
#include "game/teacher/WalkerSteps.h"

namespace game {

bool l3_pathFollowerStrt::is_player_detected = false;
float l3_pathFollowerStrt::speed = 0;

namespace {
using W = l3_pathFollowerStrt;
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    c.static_field("is_player_detected", &is_player_detected);
    c.static_field("speed", &speed);
    c.field("camera", &W::camera);
    c.field("path", &W::path);
    c.field("reachDistance", &W::reachDistance);
    c.field("currentPoint", &W::currentPoint);
    c.field("char_walk", &W::char_walk);
    c.field("char_sit", &W::char_sit);
    c.field("char_walk_cam", &W::char_walk_cam);
    c.field("char_sit_cam", &W::char_sit_cam);
    c.field("is_stop", &W::is_stop);
    c.field("is_point3", &W::is_point3);
    c.field("is_point4", &W::is_point4);
    c.field("i_mode", &W::i_mode);
    c.field("i_level", &W::i_level);
    c.op("changex", &W::changex);
    c.op("Stop", &W::Stop);
    c.op("load_next", &W::load_next);
    c.op("PickPaper", &W::PickPaper);
}

void W::start() {
    is_point4 = is_stop = is_point3 = false;
    agent = object().get<engine::NavAgent>();
    if (agent) agent->speed = kWalkSpeed;
    char_walk->set_active(true);
    char_sit->set_active(false);
    char_walk_cam->set_active(true);
    char_sit_cam->set_active(false);
    i_mode = engine().profile().get_int("SelectMode");
    i_level = engine().profile().get_int("SelectLevel");
}

void W::update() {
    if (is_stop || !agent) return;
    waypoint_step(object(), *agent, path, currentPoint, reachDistance);
    // Mode 1 level 3 seats her a waypoint earlier than the levels that reuse this walk.
    const int seat = i_mode == 1 && i_level == 3 ? 2 : 3;
    if (currentPoint == seat && !is_point3) {
        is_stop = true;
        is_point3 = true;
        char_sit->set_active(true);
        char_walk->set_active(false);
        char_walk_cam->set_active(false);
        char_sit_cam->set_active(true);
    }
}

void W::changex() {
    change_x(*camera);
}
void W::Stop() {
    stop_walk(agent, is_stop);
}
void W::load_next() {
    lose_level(engine());
}
void W::PickPaper() {
    start_routine(pick_paper(object(), agent));
}

} // namespace game
