// The mechanics every teacher walker shares, as free functions: the walker classes keep
// their own fields (the scene and the log name them) and hand them in.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"

#include <cstdint>
#include <vector>

namespace game {

inline constexpr float kWalkSpeed = 0.5f;
inline constexpr float kChaseSpeed = 0.8f;

// Heads for path[currentPoint]; counts it reached when strictly closer than reach. The
// distance is measured before anything moves this frame. Returns whether it advanced.
bool waypoint_step(const engine::SceneObject& self, engine::NavAgent& agent,
                   const std::vector<engine::SceneObject*>& path, std::int32_t& currentPoint,
                   float reach);

// Sets an animator flag of the object's own state machine, when it has one.
void set_flag(engine::SceneObject& self, const char* flag, bool value);

// A patrol walker's frame: loop the route, or chase, give up beyond 15, catch within 1.
struct Patrol {
    engine::SceneObject& self;
    engine::NavAgent& agent;
    const std::vector<engine::SceneObject*>& path;
    std::int32_t& currentPoint;
    float reachDistance;
    bool& is_player_detected; // the walker class's own flag
    bool& is_Sound1;
    engine::SceneObject* teacher;
    engine::SceneObject* player;
    engine::SceneObject* level_endPlayer;
    engine::SceneObject* canvas;
    engine::AudioSource* detected_sound;
    engine::AudioSource* killSound;
};
void patrol_frame(const Patrol& p);

} // namespace game

namespace engine {
class Engine;
class Routine;
} // namespace engine

namespace game {

class camera_follow;

// The common forms of the scripted walkers' named operations.
engine::Routine pick_paper(engine::SceneObject& self, engine::NavAgent* agent);
void change_x(camera_follow& camera);
void stop_walk(engine::NavAgent* agent, bool& is_stop);
void win_level(engine::Engine& engine);
void lose_level(engine::Engine& engine);

} // namespace game
