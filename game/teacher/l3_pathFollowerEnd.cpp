#include "game/teacher/l3_pathFollowerEnd.h"

#include "engine/Engine.h"
#include "game/teacher/WalkerSteps.h"

namespace game {

bool l3_pathFollowerEnd::is_player_detected = false;
float l3_pathFollowerEnd::speed = 0;

namespace {
using W = l3_pathFollowerEnd;
constexpr int kStopIndex = 2;
constexpr double kBeforeWin = 5.0;
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    c.static_field("is_player_detected", &is_player_detected);
    c.static_field("speed", &speed);
    c.field("camera", &W::camera);
    c.field("path", &W::path);
    c.field("reachDistance", &W::reachDistance);
    c.field("currentPoint", &W::currentPoint);
    c.field("Crying", &W::Crying);
    c.field("is_stop", &W::is_stop);
    c.field("is_point3", &W::is_point3);
    c.field("is_point4", &W::is_point4);
    c.op("changex", &W::changex);
    c.op("Stop", &W::Stop);
    c.op("load_next", &W::load_next);
    c.op("PickPaper", &W::PickPaper);
}

void W::start() {
    is_point4 = is_stop = is_point3 = false;
    agent = object().get<engine::NavAgent>();
    if (agent) agent->speed = kWalkSpeed;
}

void W::update() {
    if (is_stop || !agent) return;
    waypoint_step(object(), *agent, path, currentPoint, reachDistance);
    if (currentPoint == kStopIndex && !is_point3) {
        is_stop = true;
        is_point3 = true;
        set_flag(object(), "is_pick", true);
        Crying->play();
        invoke("load_next", kBeforeWin);
    }
}

void W::changex() {
    change_x(*camera);
}
void W::Stop() {
    stop_walk(agent, is_stop);
}
void W::load_next() {
    win_level(engine());
}
void W::PickPaper() {
    start_routine(pick_paper(object(), agent));
}

} // namespace game
