// engine/animation: animation state machines with procedural clips, and particle effects.
// An object's animation state machine: named boolean flags, an enabled flag, and one
// small procedural clip named in the scene.
//
//   "door"    swings about the object's pivot (its hinge) by `amount` degrees while
//             "is_door_open" is set, and back once "is_door_close" is; the collider
//             swings with it
//   "strike"  tips forward by `amount` degrees while "is_attack" is set
//   "lift"    once enabled, rises `amount` units over `duration` seconds
//   "drop"    once enabled, falls `amount` units over `duration` seconds
//   "collect" once enabled, rises, spins and shrinks away over `duration` seconds
//   ""        flags only: what they mean is the renderer's business (the teacher's poses)
#pragma once

#include "engine/core/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>

namespace engine {

class Animator : public Behaviour {
    ENGINE_CLASS(Animator)
public:
    static void bind(ClassBuilder<Animator>& c);

    void set_bool(const std::string& flag, bool value);
    bool get_bool(const std::string& flag) const;
    const std::map<std::string, bool, std::less<>>& flags() const { return flags_; }

    void awake() override;
    void update() override;
    // The one-shot clip has run to its end.
    bool finished() const { return clip_time_ >= duration; }

    // Clip, amount and duration are taken up when set through the class's fields (the scene,
    // a playtest) and on waking.
    std::string clip;
    float amount = 90.0f;
    float duration = 1.0f;
    float speed = 180.0f; // degrees per second of the flag-driven clips

private:
    // The clip and the flags it follows, resolved when they change rather than each frame:
    // the house is full of doors at rest.
    enum class Motion { flags_only, door, strike, lift, drop, collect, unknown };
    void resolve();
    void aim();
    void settle(); // the frame loop passes it over while it has nothing to do

    std::map<std::string, bool, std::less<>> flags_;
    Motion motion_ = Motion::flags_only;
    bool open_ = false; // door and strike: what the flags ask for
    glm::vec3 rest_position_ = {0, 0, 0};
    glm::quat rest_rotation_ = {1, 0, 0, 0};
    glm::vec3 rest_scale_ = {1, 1, 1};
    float angle_ = 0;     // flag-driven clips: where the swing stands
    bool posed_ = false;  // the object has been set to angle_
    float clip_time_ = 0; // one-shot clips: how far they have played
};

} // namespace engine
