/*
 * Poses an object in code from a clip name and a few named flags. Waking, or a change to a bound
 * clip, amount or duration, picks the motion, works out from the flags which end it heads for, and
 * decides whether the behaviour is idle. The frame loop passes over idle ones, so each change of
 * flag or field must redo that decision or the object would stay still. Every pose is computed
 * from the rest transform taken on waking, so error does not build up over frames.
 */
#include "engine/animation/Animator.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {

void Animator::bind(ClassBuilder<Animator>& c) {
    // Fields whose change the animator takes up at once (the scene's, a playtest's `set`).
    const auto resolving = [](FieldInfo& f) -> FieldInfo& {
        f.set = [set = std::move(f.set)](Component* a, const Value& v) {
            const bool done = set(a, v);
            static_cast<Animator*>(a)->resolve();
            return done;
        };
        return f;
    };
    resolving(c.field("clip", &Animator::clip)).choices = {"",     "door", "strike",
                                                           "lift", "drop", "collect"};
    resolving(c.field("amount", &Animator::amount));
    resolving(c.field("duration", &Animator::duration));
    // Read afresh by each update and no part of the idle test, so a change needs no resolve.
    c.field("speed", &Animator::speed);
}

void Animator::set_bool(const std::string& flag, bool value) {
    flags_[flag] = value;
    aim();
}

bool Animator::get_bool(const std::string& flag) const {
    auto it = flags_.find(flag);
    return it != flags_.end() && it->second;
}

void Animator::resolve() {
    static const std::pair<const char*, Motion> kMotions[] = {
        {"", Motion::flags_only}, {"door", Motion::door}, {"strike", Motion::strike},
        {"lift", Motion::lift},   {"drop", Motion::drop}, {"collect", Motion::collect}};
    // A name not in the table stays unknown: its clock runs to the duration, but nothing is posed.
    motion_ = Motion::unknown;
    for (const auto& [name, motion] : kMotions)
        if (clip == name) motion_ = motion;
    aim();
}

void Animator::aim() {
    // The close flag wins when both are set; a flag never set reads as false.
    if (motion_ == Motion::door)
        open_ = get_bool("is_door_open") && !get_bool("is_door_close");
    else if (motion_ == Motion::strike)
        open_ = get_bool("is_attack");
    settle();
}

void Animator::settle() {
    switch (motion_) {
    case Motion::door:
    case Motion::strike:
        // Exact comparison works because update clamps the angle onto its target.
        set_idle(posed_ && angle_ == (open_ ? amount : 0.0f));
        return;
    case Motion::flags_only:
        set_idle(true);
        return;
    default:
        // The clock is not rewound here, so a clip plays once; raising the duration above the time
        // played wakes it.
        set_idle(clip_time_ >= duration);
    }
}

void Animator::awake() {
    resolve();
    SceneObject& o = object();
    rest_position_ = o.local_position();
    rest_rotation_ = o.local_rotation();
    rest_scale_ = o.local_scale();
}

void Animator::update() {
    if (motion_ == Motion::door || motion_ == Motion::strike) {
        const float target = open_ ? amount : 0.0f;
        // At rest where it stands: nothing to pose (the house holds many such doors).
        if (posed_ && angle_ == target) return;
        // With speed 180 and amount 90, a 1/60 s frame turns 3 degrees, so a full swing takes 30
        // frames.
        const float step = speed * static_cast<float>(engine().time().delta());
        angle_ =
            angle_ < target ? std::min(target, angle_ + step) : std::max(target, angle_ - step);
        posed_ = true;
        const glm::vec3 axis = motion_ == Motion::door ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        object().set_local_rotation(rest_rotation_ * glm::angleAxis(glm::radians(angle_), axis));
        settle();
        return;
    }
    if (motion_ == Motion::flags_only || clip_time_ >= duration) return;
    SceneObject& o = object();
    const float dt = static_cast<float>(engine().time().delta());
    clip_time_ = std::min(duration, clip_time_ + dt);
    const float t = duration > 0 ? clip_time_ / duration : 1.0f;
    if (motion_ == Motion::lift) {
        o.set_local_position(rest_position_ + glm::vec3(0, amount * t, 0));
    } else if (motion_ == Motion::drop) {
        // Squaring makes the fall accelerate: at half time it has dropped a quarter of the amount.
        o.set_local_position(rest_position_ - glm::vec3(0, amount * t * t, 0));
    } else if (motion_ == Motion::collect) {
        o.set_local_position(rest_position_ + glm::vec3(0, 0.5f * t, 0));
        o.set_local_rotation(rest_rotation_ *
                             glm::angleAxis(glm::radians(720.0f * t), glm::vec3(0, 1, 0)));
        o.set_local_scale(rest_scale_ * (1.0f - t));
    }
    settle();
}

} // namespace engine
