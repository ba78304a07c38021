#include "game/teacher/l2_pathFollowerEnd.h"

#include "engine/Engine.h"
#include "game/teacher/WalkerSteps.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

bool l2_pathFollowerEnd::is_player_detected = false;
float l2_pathFollowerEnd::speed = 0;

namespace {
using W = l2_pathFollowerEnd;
constexpr int kCameraIndex = 2;
constexpr float kStartReach = 0.2f;
constexpr float kSeatedHeading = 270.0f;
constexpr double kSip = 0.5, kBeforeWin = 5.0;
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
    c.field("crying", &W::crying);
    c.field("vomiting", &W::vomiting);
    c.field("bowl_on_table", &W::bowl_on_table);
    c.field("bowl_in_hand", &W::bowl_in_hand);
    c.field("pos_sit", &W::pos_sit);
    c.field("is_stop", &W::is_stop);
    c.op("changex", &W::changex);
    c.op("Stop", &W::Stop);
    c.op("load_next", &W::load_next);
    c.op("PickPaper", &W::PickPaper);
}

void W::start() {
    currentPoint = 0;
    reachDistance = kStartReach;
    is_stop = false;
    agent = object().get<engine::NavAgent>();
    if (agent) agent->speed = kWalkSpeed;
}

void W::update() {
    if (is_stop) {
        object().set_local_rotation(
            glm::angleAxis(glm::radians(kSeatedHeading), glm::vec3(0, 1, 0)));
        return;
    }
    if (!agent) return;
    waypoint_step(object(), *agent, path, currentPoint, reachDistance);
    if (currentPoint == kCameraIndex) {
        camera->offset.z = 0;
        camera->offset.x = -2;
    }
    if (currentPoint >= static_cast<std::int32_t>(path.size())) Stop();
}

engine::Routine W::Meal() {
    stop_walk(agent, is_stop);
    if (agent) agent->set_enabled(false);
    set_flag(object(), "is_sit_on_chair", true);
    co_await engine::wait(kSip);
    bowl_on_table->set_active(false);
    bowl_in_hand->set_active(true);
    co_await engine::wait(kSip);
    set_flag(object(), "is_drink", true);
    co_await engine::wait(kSip);
    crying->play();
    set_flag(object(), "is_drink2", true);
    co_await engine::wait(kSip);
    set_flag(object(), "is_drink3", true);
    co_await engine::wait(kSip);
    crying->stop();
    vomiting->play();
    co_await engine::wait(kBeforeWin);
    load_next();
}

void W::changex() {}
void W::Stop() {
    start_routine(Meal());
}
void W::load_next() {
    win_level(engine());
}
void W::PickPaper() {
    start_routine(pick_paper(object(), agent));
}

} // namespace game
