// engine/core: scene objects, components and behaviours, reflection, the scheduler and routines,
// time, log, random numbers, field values. A component with game logic, driven by the frame loop
// (see Engine.h for the order).
#pragma once

#include "engine/core/AdResult.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    // When its object first becomes active.
    virtual void awake() {}
    // Once, before its first update or fixed update.
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_collision_enter(Collider&) {}
    // The application lost (true) or regained (false) the foreground.
    virtual void on_application_pause(bool paused) { (void)paused; }

    bool started() const { return started_; }

protected:
    // Deferred work, all kept by the engine's queue under this behaviour (Scheduler.h).
    // Runs this behaviour's operation `operation` after `seconds` of scaled time. The call
    // survives the deactivation of the object and is dropped when the scene unloads.
    void invoke(std::string_view operation, double seconds);
    // Runs a step routine now, up to its first wait; it stops when the object is
    // deactivated or the scene unloads.
    void start_routine(Routine routine);
    // Plays a rewarded video; `done` gets its result on the frame loop, unless the scene
    // has gone by then.
    void show_rewarded_video(const std::string& placement, AdCallback done);
    void log(std::string_view line) const;
    // Nothing for `update` to do until this says otherwise: the frame loop passes it over
    // (a door at rest, of the many in the house).
    void set_idle(bool idle) { idle_ = idle; }

private:
    friend class Scene;
    friend class Engine;
    bool started_ = false;
    bool idle_ = false;
};

} // namespace engine
