#include "game/teacher/l2_pathFollowerStrt.h"

#include "engine/Engine.h"
#include "game/teacher/WalkerSteps.h"

namespace game {

bool l2_pathFollowerStrt::is_player_detected = false;
float l2_pathFollowerStrt::speed = 0;

namespace {
using W = l2_pathFollowerStrt;
constexpr int kPickIndex = 3, kTableIndex = 4;
constexpr double kChangeXAfter = 3.0, kStopAfter = 5.0;
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    c.static_field("is_player_detected", &is_player_detected);
    c.static_field("speed", &speed);
    c.field("camera", &W::camera);
    c.field("target", &W::target).optional = true;
    c.field("player", &W::player).optional = true;
    c.field("path", &W::path);
    c.field("reachDistance", &W::reachDistance);
    c.field("currentPoint", &W::currentPoint);
    c.field("bowl_on_shelf", &W::bowl_on_shelf);
    c.field("bowl_n_hand", &W::bowl_n_hand);
    c.field("bowl_on_table", &W::bowl_on_table);
    c.field("pickSound", &W::pickSound);
    c.field("is_stop", &W::is_stop);
    c.field("is_point3", &W::is_point3);
    c.field("is_point4", &W::is_point4);
    c.op("changex", &W::changex);
    c.op("Stop", &W::Stop);
    c.op("load_next", &W::load_next);
    c.op("PickPaper", &W::PickPaper);
}

void W::start() {
    is_point3 = is_point4 = false;
    bowl_on_shelf->set_active(true);
    bowl_n_hand->set_active(false);
    bowl_on_table->set_active(false);
    is_stop = false;
    agent = object().get<engine::NavAgent>();
    if (agent) agent->speed = kWalkSpeed;
}

void W::update() {
    if (is_stop || !agent) return;
    waypoint_step(object(), *agent, path, currentPoint, reachDistance);
    if (currentPoint == kPickIndex && !is_point3) {
        is_point3 = true;
        set_flag(object(), "is_pick", true);
        bowl_on_shelf->set_active(false);
        bowl_n_hand->set_active(true);
        camera->offset.z = 1;
        invoke("changex", kChangeXAfter);
        pickSound->play();
    }
    if (currentPoint == kTableIndex && !is_point4) {
        log("point 4");
        is_point4 = true;
        invoke("Stop", kStopAfter);
    }
}

void W::changex() {
    change_x(*camera);
}

void W::Stop() {
    stop_walk(agent, is_stop);
    bowl_n_hand->set_active(false);
    bowl_on_table->set_active(true);
    pickSound->play();
}

void W::load_next() {
    lose_level(engine());
}
void W::PickPaper() {
    start_routine(pick_paper(object(), agent));
}

} // namespace game
