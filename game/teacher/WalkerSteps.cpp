/*
 * Moves the teacher along her waypoints and carries out what happens on the way. A scripted
 * walker's frame calls waypoint_step, which may advance currentPoint, then run_triggers, which
 * compares that index with the rows of a table and performs their actions on fields looked up by
 * name. Those lookups do not test for a missing name, so check_triggers must have passed the table
 * first. Patrols use patrol_frame instead, which walks in a loop or chases the player. The
 * routines and the win and lose helpers serve the operations the classes register.
 */
#include "game/teacher/WalkerSteps.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/level/camera_follow.h"
#include "game/level/level_handeling.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
constexpr float kGiveUpDistance = 15.0f;
// Between this and kGiveUpDistance, both bounds included, the chase simply goes on.
constexpr float kCatchDistance = 1.0f;
} // namespace

// Advances by at most one waypoint a call and returns true only on the call that does so. An index
// outside the path, as after the last waypoint or with an empty path, leaves the agent's
// destination as it was.
bool waypoint_step(const engine::SceneObject& self, engine::NavAgent& agent,
                   const std::vector<engine::SceneObject*>& path, std::int32_t& currentPoint,
                   float reach) {
    if (currentPoint < 0 || currentPoint >= static_cast<std::int32_t>(path.size())) return false;
    const glm::vec3 target = path[static_cast<std::size_t>(currentPoint)]->position();
    const glm::vec3 d = target - self.position();
    agent.set_destination(target);
    // The comparison is strict: with a reach of 0.5, a distance of 0.5 is not yet an arrival but
    // 0.49 is. The new waypoint becomes the destination on the next call.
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
        // Past the last waypoint the patrol starts over: on a path of 4, index 4 becomes 0.
        if (p.currentPoint >= static_cast<std::int32_t>(p.path.size())) p.currentPoint = 0;
        return;
    }
    // Latched so that the sounds and the run start once per chase and not on every frame.
    if (!p.is_Sound1) {
        p.is_Sound1 = true;
        p.detected_sound->play();
        p.killSound->play();
        set_flag(p.self, "is_run", true);
    }
    p.agent.speed = kChaseSpeed;
    p.agent.set_destination(p.player->position());
    const float dist = glm::distance(p.player->position(), p.self.position());
    // Giving up undoes the whole start of the chase; clearing is_Sound1 lets the next detection
    // play the sounds again. The next frame takes the patrol branch and resumes at the same
    // currentPoint.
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

namespace {

const engine::FieldInfo& field_of(const engine::Behaviour& self, const char* name) {
    return *self.class_info().field(name); // names checked when the class registers
}

std::vector<engine::SceneObject*> objects_of(const engine::Behaviour& self, const char* name) {
    return field_of(self, name).get_objects(&self);
}

// Gives null when the field holds nothing or a component of another type; act then skips the
// action.
template <class C> C* component_of(const engine::Behaviour& self, const char* name) {
    const auto held = field_of(self, name).get_components(&self);
    return held.empty() ? nullptr : dynamic_cast<C*>(held.front());
}

bool read_flag(const engine::Behaviour& self, const char* name) {
    const engine::Value v = field_of(self, name).get(&self);
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}

void raise_flag(engine::Behaviour& self, const char* name) {
    field_of(self, name).set(&self, engine::Value{true});
}

// Performs one action at once, except call_after, which it hands to the caller's callback along
// with its delay in seconds.
void act(engine::Behaviour& self, const Act& a, const CallAfter& call_after) {
    switch (a.what) {
    case Do::raise:
        raise_flag(self, a.name);
        break;
    case Do::flag:
    case Do::unflag:
        set_flag(self.object(), a.name, a.what == Do::flag);
        break;
    case Do::show:
    case Do::hide:
        for (engine::SceneObject* o : objects_of(self, a.name))
            o->set_active(a.what == Do::show);
        break;
    case Do::play:
    case Do::silence:
        if (auto* sound = component_of<engine::AudioSource>(self, a.name))
            a.what == Do::play ? sound->play() : sound->stop();
        break;
    case Do::offset_x:
    case Do::offset_y:
    case Do::offset_z:
        if (auto* camera = component_of<camera_follow>(self, a.name)) {
            // Relies on offset_x, offset_y and offset_z being consecutive enumerators: offset_z is
            // 2 above offset_x, so it writes offset[2].
            const auto axis = static_cast<int>(a.what) - static_cast<int>(Do::offset_x);
            camera->offset[axis] = static_cast<float>(a.value);
        }
        break;
    case Do::call:
        self.class_info().operation(a.name)->call(self, 0);
        break;
    case Do::call_after:
        call_after(a.name, a.value);
        break;
    case Do::log_line:
        self.engine().log().write(a.name);
        break;
    case Do::halt:
        if (auto* agent = self.object().get<engine::NavAgent>()) agent->speed = 0;
        break;
    }
}

// An index means waypoints already reached: 2 fires once path[1] is reached and stays true on each
// frame until path[2] is. kPathEnd fires at the path's length, so at 4 for a path of 4, and at
// once for an empty path.
bool fires(std::int32_t index, std::int32_t currentPoint, std::size_t path_length) {
    if (index == kPathEnd) return currentPoint >= static_cast<std::int32_t>(path_length);
    return currentPoint == index;
}

} // namespace

Trigger cries_at(std::int32_t index, const char* guard) {
    constexpr double kBeforeNext = 5.0;
    return {
        index,
        guard,
        {raise("is_stop"), flag("is_pick"), play("Crying"), call_after("load_next", kBeforeNext)}};
}

Trigger sits_at(std::int32_t index, const char* guard) {
    return {index,
            guard,
            {raise("is_stop"), hide("charwalkCam"), show("charSitCam"), show("charSit"),
             hide("charwalk")}};
}

// Does not raise is_stop, so she keeps walking and the row needs its guard to avoid repeating on
// each frame.
Trigger picks_up_at(std::int32_t index, const char* guard, const char* shelf, const char* hand) {
    constexpr double kBeforeChange = 3.0;
    return {index,
            guard,
            {flag("is_pick"), hide(shelf), show(hand), offset_z(1),
             call_after("changex", kBeforeChange), play("pickSound")}};
}

std::vector<Act> set_down(const char* hand, const char* table) {
    return {halt(), raise("is_stop"), hide(hand), show(table), play("pickSound")};
}

// The index is passed by value, so all rows of one call are judged against the same waypoint. A
// row that raises is_stop does not hold back the rows after it; the flag takes effect in the next
// frame.
void run_triggers(engine::Behaviour& self, std::int32_t currentPoint, std::size_t path_length,
                  const Triggers& rows, const CallAfter& call_after) {
    for (const Trigger& row : rows) {
        if (!fires(row.index, currentPoint, path_length)) continue;
        if (row.guard) {
            if (read_flag(self, row.guard)) continue;
            // Raised before the actions run, so the row counts as spent even if an action calls
            // back into the script.
            raise_flag(self, row.guard);
        }
        for (const Act& a : row.actions)
            act(self, a, call_after);
    }
}

void run_acts(engine::Behaviour& self, const std::vector<Act>& acts, const CallAfter& call_after) {
    for (const Act& a : acts)
        act(self, a, call_after);
}

// Collects every fault before returning, so one start shows all the wrong names in a table.
std::vector<std::string> check_triggers(const engine::ClassInfo& info, const Triggers& rows) {
    std::vector<std::string> faults;
    auto want = [&](const char* name, std::initializer_list<engine::FieldKind> kinds,
                    const char* what) {
        const engine::FieldInfo* f = info.field(name);
        // Static fields are refused, since flags and objects are read and written on the walker's
        // own instance.
        bool ok = f && !f->is_static;
        if (ok) {
            ok = false;
            for (engine::FieldKind k : kinds)
                ok = ok || f->kind == k;
        }
        // The wording of `what` also selects this check and the next: changing the text at a call
        // without changing it here would drop the test of the component's class.
        if (ok && what == std::string_view("audio source"))
            ok = f->target_class == engine::AudioSource::class_name();
        if (ok && what == std::string_view("follow camera"))
            ok = f->target_class == camera_follow::class_name();
        if (!ok) faults.push_back(info.name + ": a trigger names \"" + name + "\", no " + what);
    };
    using K = engine::FieldKind;
    for (const Trigger& row : rows) {
        if (row.guard) want(row.guard, {K::Bool}, "bool field");
        for (const Act& a : row.actions) {
            switch (a.what) {
            case Do::raise:
                want(a.name, {K::Bool}, "bool field");
                break;
            case Do::show:
            case Do::hide:
                // A follow camera's field shows or hides the camera that carries it.
                if (const engine::FieldInfo* f = info.field(a.name);
                    f && f->kind == K::Component && f->target_class == camera_follow::class_name())
                    break;
                want(a.name, {K::Object, K::ObjectList}, "scene object field");
                break;
            case Do::play:
            case Do::silence:
                want(a.name, {K::Component}, "audio source");
                break;
            case Do::offset_x:
            case Do::offset_y:
            case Do::offset_z:
                want(a.name, {K::Component}, "follow camera");
                break;
            case Do::call:
            case Do::call_after:
                if (!info.operation(a.name))
                    faults.push_back(info.name + ": a trigger calls \"" + a.name +
                                     "\", no operation");
                break;
            // The remaining actions name no field: flag and unflag name an animator parameter,
            // which is not checked here.
            default:
                break;
            }
        }
    }
    return faults;
}

// She walks on for 3 s, stands for 3 s with is_pick set, then resumes at kWalkSpeed, whatever her
// speed was before.
engine::Routine pick_paper(engine::SceneObject& self, engine::NavAgent* agent) {
    co_await engine::wait(3);
    set_flag(self, "is_pick", true);
    if (agent) agent->speed = 0;
    co_await engine::wait(3);
    set_flag(self, "is_pick", false);
    if (agent) agent->speed = kWalkSpeed;
}

engine::Routine meal(Meal m) {
    constexpr double kSip = 0.5, kAfterSick = 5.0;
    stop_walk(m.agent, m.is_stop);
    if (m.agent) m.agent->set_enabled(false);
    set_flag(m.self, "is_sit_on_chair", true);
    co_await engine::wait(kSip);
    m.on_table->set_active(false);
    m.in_hand->set_active(true);
    co_await engine::wait(kSip);
    set_flag(m.self, "is_drink", true);
    co_await engine::wait(kSip);
    m.crying->play();
    set_flag(m.self, "is_drink2", true);
    co_await engine::wait(kSip);
    set_flag(m.self, "is_drink3", true);
    co_await engine::wait(kSip);
    m.crying->stop();
    m.vomiting->play();
    co_await engine::wait(kAfterSick);
    if (m.win_at_end) win_level(m.engine);
}

void change_x(camera_follow& camera) {
    camera.offset.x = -2;
}

void stop_walk(engine::NavAgent* agent, bool& is_stop) {
    if (agent) agent->speed = 0;
    is_stop = true;
}

void win_level(engine::Engine& engine) {
    // Set before the load, because winning and losing open the same scene and differ only in this
    // flag. lose_level leaves it as it finds it.
    n_level_handeling::level_handeling::is_complete = true;
    engine.load_scene("level_end");
}

void lose_level(engine::Engine& engine) {
    engine.load_scene("level_end");
}

} // namespace game
