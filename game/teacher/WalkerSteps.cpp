#include "game/teacher/WalkerSteps.h"

#include "engine/animation/Animator.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
constexpr float kGiveUpDistance = 15.0f;
constexpr float kCatchDistance = 1.0f;
} // namespace

bool waypoint_step(const engine::SceneObject& self, engine::NavAgent& agent,
                   const std::vector<engine::SceneObject*>& path, std::int32_t& currentPoint,
                   float reach) {
    if (currentPoint < 0 || currentPoint >= static_cast<std::int32_t>(path.size())) return false;
    const glm::vec3 target = path[static_cast<std::size_t>(currentPoint)]->position();
    const glm::vec3 d = target - self.position();
    agent.set_destination(target);
    if (glm::length(d) >= reach) return false;
    currentPoint += 1;
    return true;
}

void set_flag(engine::SceneObject& self, const char* flag, bool value) {
    if (auto* anim = self.get<engine::Animator>()) anim->set_bool(flag, value);
}

void patrol_frame(const Patrol& p) {
    if (!p.is_player_detected) {
        waypoint_step(p.self, p.agent, p.path, p.currentPoint, p.reachDistance);
        if (p.currentPoint >= static_cast<std::int32_t>(p.path.size())) p.currentPoint = 0;
        return;
    }
    if (!p.is_Sound1) {
        p.is_Sound1 = true;
        p.detected_sound->play();
        p.killSound->play();
        set_flag(p.self, "is_run", true);
    }
    p.agent.speed = kChaseSpeed;
    p.agent.set_destination(p.player->position());
    const float dist = glm::distance(p.player->position(), p.self.position());
    if (dist > kGiveUpDistance) {
        p.detected_sound->stop();
        p.agent.speed = kWalkSpeed;
        p.is_player_detected = false;
        set_flag(p.self, "is_run", false);
        set_flag(p.self, "is_walk", true);
        p.is_Sound1 = false;
    }
    if (dist < kCatchDistance) {
        p.detected_sound->stop();
        p.level_endPlayer->set_active(true);
        p.level_endPlayer->set_position(p.player->position());
        p.level_endPlayer->set_rotation(p.player->rotation());
        p.agent.speed = 0;
        p.canvas->set_active(false);
        p.player->set_active(false);
        p.teacher->set_active(false);
    }
}

} // namespace game

#include "engine/Engine.h"
#include "game/level/camera_follow.h"
#include "game/level/level_handeling.h"

namespace game {

engine::Routine pick_paper(engine::SceneObject& self, engine::NavAgent* agent) {
    co_await engine::wait(3);
    set_flag(self, "is_pick", true);
    if (agent) agent->speed = 0;
    co_await engine::wait(3);
    set_flag(self, "is_pick", false);
    if (agent) agent->speed = kWalkSpeed;
}

void change_x(camera_follow& camera) {
    camera.offset.x = -2;
}

void stop_walk(engine::NavAgent* agent, bool& is_stop) {
    if (agent) agent->speed = 0;
    is_stop = true;
}

void win_level(engine::Engine& engine) {
    n_level_handeling::level_handeling::is_complete = true;
    engine.load_scene("level_end");
}

void lose_level(engine::Engine& engine) {
    engine.load_scene("level_end");
}

} // namespace game
