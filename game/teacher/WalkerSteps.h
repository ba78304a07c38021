// The mechanics every teacher walker shares, and the trigger tables of the scripted walkers.
//
// A scripted walker (an intro's or a final cut scene's teacher) walks its path once and acts
// when `currentPoint` reaches given indices. Each class writes those acts as one table of
// rows, read by `run_triggers`; its frame is `WalkerBinding::script_frame(*this, kTriggers)`.
//
//   const Triggers kTriggers = {
//       // index      guard (a bool field, or nullptr)  actions, in order
//       {3,           "is_point3", {flag("is_pick"), hide("bowl_on_shelf"), show("bowl_n_hand"),
//                                   offset_z(1), call_after("changex", 3), play("pickSound")}},
//       {4,           "is_point4", {log_line("point 4"), call_after("Stop", 5)}},
//       {kPathEnd,    nullptr,     {call("Stop")}},
//   };
//
// A row fires in the frame in which `currentPoint` equals its index (kPathEnd: has reached the
// length of `path`), after that frame's waypoint step; rows are tested in table order. A guard
// is a one-shot flag: the row fires only while it is false and raises it first. A row without
// a guard repeats in every frame its index holds, unless one of its actions stops the walk
// (`raise("is_stop")`, or an operation that raises it). Actions name the class's own fields
// and operations by their registered names, so the table reads as the script does; `bind`
// ends with `WalkerBinding::triggers(c, kTriggers)`, which refuses at start-up a table that
// names a field or operation the class lacks. A new kind of act is a new `Do` here and one
// case in run_triggers (WalkerSteps.cpp).
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Behaviour;
struct ClassInfo;
class Engine;
class Routine;
} // namespace engine

namespace game {

inline constexpr float kWalkSpeed = 0.5f;
inline constexpr float kChaseSpeed = 0.8f;

// The traits tools look for: a walker that patrols and chases, and the teacher's sight line.
inline constexpr const char* kPatrolTrait = "patrol walker";
inline constexpr const char* kEyesTrait = "eyes";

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

// --- trigger tables ---

enum class Do {
    raise,      // a bool field := true
    flag,       // an animator flag of her own object := true
    unflag,     // ... := false
    show,       // a scene object field: activate it
    hide,       // ... deactivate it
    play,       // an audio source field: play it
    silence,    // ... stop it
    offset_x,   // one component of the offset of the follow camera on `camera` := value
    offset_y,   //
    offset_z,   //
    call,       // run one of the class's operations now
    call_after, // ... after `value` seconds, as a delayed call by name
    log_line,   // write `name` to the engine's log
    halt,       // her navigation agent's speed := 0
};

struct Act {
    Do what;
    const char* name = ""; // the field, flag, operation or log line
    double value = 0;
};

inline Act raise(const char* field) {
    return {Do::raise, field};
}
inline Act flag(const char* animator_flag) {
    return {Do::flag, animator_flag};
}
inline Act unflag(const char* animator_flag) {
    return {Do::unflag, animator_flag};
}
inline Act show(const char* field) {
    return {Do::show, field};
}
inline Act hide(const char* field) {
    return {Do::hide, field};
}
inline Act play(const char* field) {
    return {Do::play, field};
}
inline Act silence(const char* field) {
    return {Do::silence, field};
}
inline Act offset_x(double v) {
    return {Do::offset_x, "camera", v};
}
inline Act offset_y(double v) {
    return {Do::offset_y, "camera", v};
}
inline Act offset_z(double v) {
    return {Do::offset_z, "camera", v};
}
inline Act call(const char* operation) {
    return {Do::call, operation};
}
inline Act call_after(const char* operation, double seconds) {
    return {Do::call_after, operation, seconds};
}
inline Act log_line(const char* line) {
    return {Do::log_line, line};
}
inline Act halt() {
    return {Do::halt};
}

inline constexpr std::int32_t kPathEnd = -1; // fires once `currentPoint` reaches path's length

struct Trigger {
    std::int32_t index;
    const char* guard; // a bool field of the class, or nullptr
    std::vector<Act> actions;
};
using Triggers = std::vector<Trigger>;

// The common row of the final cut scenes that end in tears: at `index` she stops, picks at
// the spot, plays `Crying`, and calls "load_next" 5 s later.
Trigger cries_at(std::int32_t index, const char* guard);

// The common row of the final cut scenes that end at a seat: at `index` she stops, and the
// seated teacher (`charSit`) and her camera (`charSitCam`) take the place of the walking
// ones (`charwalk`, `charwalkCam`).
Trigger sits_at(std::int32_t index, const char* guard);

// The common row of the intros in which she takes a dish off its shelf: at `index` the dish
// on `shelf` goes into her hand (`hand`), the camera moves in, and "changex" follows 3 s later.
Trigger picks_up_at(std::int32_t index, const char* guard, const char* shelf, const char* hand);

// The common body of those intros' "Stop": she halts and sets the dish in her hand on the table.
std::vector<Act> set_down(const char* hand, const char* table);

// The walker's own delayed call of one of its operations by name.
using CallAfter = std::function<void(std::string_view operation, double seconds)>;

// Fires the rows whose index `currentPoint` holds now, in table order.
void run_triggers(engine::Behaviour& self, std::int32_t currentPoint, std::size_t path_length,
                  const Triggers& rows, const CallAfter& call_after);

// Runs actions in order: an operation written as rows (see WalkerBinding::acts_op).
void run_acts(engine::Behaviour& self, const std::vector<Act>& acts, const CallAfter& call_after);

// What a table names that the class does not register, one line each; empty when sound.
std::vector<std::string> check_triggers(const engine::ClassInfo& info, const Triggers& rows);

// --- the common forms of the scripted walkers' named operations ---

class camera_follow;

engine::Routine pick_paper(engine::SceneObject& self, engine::NavAgent* agent);

// The meal of a final cut scene: she sits, takes the dish, eats, cries and is sick, half a
// second a step; 5 s later the routine ends, with a won level when `win_at_end`.
struct Meal {
    engine::Engine& engine;
    engine::SceneObject& self;
    engine::NavAgent* agent;
    bool& is_stop;
    engine::SceneObject* on_table;
    engine::SceneObject* in_hand;
    engine::AudioSource* crying;
    engine::AudioSource* vomiting;
    bool win_at_end;
};
engine::Routine meal(Meal m);
void change_x(camera_follow& camera);
void stop_walk(engine::NavAgent* agent, bool& is_stop);
void win_level(engine::Engine& engine);
void lose_level(engine::Engine& engine);

} // namespace game
