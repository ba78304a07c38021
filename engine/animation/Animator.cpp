/*
 * Poses the object from the rest transform that awake() records, so awake() must run before the
 * first update(). Each update() moves either a swing angle or a clip time on by the frame's delta,
 * then sets the transform afresh from rest, so rounding errors don't pile up in it.
 */
#include "engine/animation/Animator.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {

void Animator::bind(ClassBuilder<Animator>& c) {
    c.field("clip", &Animator::clip).choices = {"", "door", "strike", "lift", "drop", "collect"};
    c.field("amount", &Animator::amount);
    c.field("duration", &Animator::duration);
    c.field("speed", &Animator::speed);
}

bool Animator::get_bool(const std::string& flag) const {
    auto it = flags_.find(flag);
    return it != flags_.end() && it->second;
}

void Animator::awake() {
    SceneObject& o = object();
    rest_position_ = o.local_position();
    rest_rotation_ = o.local_rotation();
    rest_scale_ = o.local_scale();
}

void Animator::update() {
    SceneObject& o = object();
    const float dt = static_cast<float>(engine().time().delta());
    if (clip == "door" || clip == "strike") {
        // is_door_close wins: a door with both flags set swings shut.
        const bool open = clip == "door" ? get_bool("is_door_open") && !get_bool("is_door_close")
                                         : get_bool("is_attack");
        const float target = open ? amount : 0.0f;
        // At rest where it stands: nothing to pose (the house holds many such doors).
        if (posed_ && angle_ == target) return;
        const float step = speed * dt;
        // The clamp lands exactly on the target, which the equality test above relies on. At speed
        // 180 and a 0.02 s frame the step is 3.6 degrees, so 88 goes to 90, not 91.6.
        angle_ =
            angle_ < target ? std::min(target, angle_ + step) : std::max(target, angle_ - step);
        posed_ = true;
        const glm::vec3 axis = clip == "door" ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        o.set_local_rotation(rest_rotation_ * glm::angleAxis(glm::radians(angle_), axis));
        return;
    }
    if (clip.empty() || clip_time_ >= duration) return;
    clip_time_ = std::min(duration, clip_time_ + dt);
    const float t = duration > 0 ? clip_time_ / duration : 1.0f;
    if (clip == "lift") {
        o.set_local_position(rest_position_ + glm::vec3(0, amount * t, 0));
    } else if (clip == "drop") {
        // Squared, so the fall gathers speed: at half the duration it has dropped a quarter of
        // amount.
        o.set_local_position(rest_position_ - glm::vec3(0, amount * t * t, 0));
    } else if (clip == "collect") {
        o.set_local_position(rest_position_ + glm::vec3(0, 0.5f * t, 0));
        // Two full turns by the end, when the scale reaches zero.
        o.set_local_rotation(rest_rotation_ *
                             glm::angleAxis(glm::radians(720.0f * t), glm::vec3(0, 1, 0)));
        o.set_local_scale(rest_scale_ * (1.0f - t));
    }
}

} // namespace engine
