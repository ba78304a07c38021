// The item-step chain as rows: what a press of the action button does when it reaches a
// step, and what each delayed completion does, as lists of plain effects read by
// DoorControl's one interpreter (DoorControlSteps.cpp). Each mode's rows live in its own file.
#pragma once

#include "game/interaction/DoorControl.h"

#include <span>
#include <variant>
#include <vector>

namespace game {

// The plain effects, one type each, so a row holds exactly what its effect reads.
namespace effect {
// An object of the controller's, or the object carrying one of its animators.
using Target =
    std::variant<engine::SceneObject * DoorControl::*, engine::Animator * DoorControl::*>;
struct SetActive { // show (`on`) or hide the target
    Target target;
    bool on;
};
struct ShowIf { // show the object when the profile key is 1
    engine::SceneObject* DoorControl::*object;
    const char* key;
};
struct Enable { // enable the animator: its one-shot animation plays
    engine::Animator* DoorControl::*animator;
};
struct AnimatorFlag { // set the animator's flag `name` to `on`
    engine::Animator* DoorControl::*animator;
    const char* name;
    bool on;
};
struct SetFlag { // raise (`on`) or clear a class-level flag
    bool* flag;
    bool on;
};
struct Mark { // raise the controller's own flag
    bool DoorControl::*own;
};
struct Hint { // type the hint line
    const char* line;
};
struct Log { // write the line to the log
    const char* line;
};
struct Play { // play the sound
    engine::AudioSource* DoorControl::*sound;
};
struct Later { // schedule the operation after that much scaled time
    const char* operation;
    double seconds;
};
struct Button { // switch the action button on or off
    bool on;
};
} // namespace effect

struct ItemEffect : std::variant<effect::SetActive, effect::ShowIf, effect::Enable,
                                 effect::AnimatorFlag, effect::SetFlag, effect::Mark, effect::Hint,
                                 effect::Log, effect::Play, effect::Later, effect::Button> {
    using variant::variant;
};

// One case of the chain: it applies when `detect` is raised, `needs` (when set) is raised
// and `unless` (when set) is clear; then its effects run, the button goes off when
// `button_off`, and `completion` is called after `delay`.
struct ItemStep {
    int number;
    bool* detect;
    bool* needs;
    std::vector<ItemEffect> effects;
    const char* completion;
    double delay;
    bool button_off = false;
    bool DoorControl::*unless = nullptr;
};

// A completion, run by a delayed call of its name. `is_public`: one the game's other
// behaviours may call; the private ones are only ever the target of a step's delayed call.
struct ItemCompletion {
    const char* name;
    bool is_public;
    std::vector<ItemEffect> effects;
};

struct ItemQuests {
    std::span<const ItemStep> steps;
    std::span<const ItemCompletion> completions;
};

// The chain in its order: mode 1's cases, then mode 2's, then mode 3's.
const ItemQuests& mode1_quests();
const ItemQuests& mode2_quests();
const ItemQuests& mode3_quests();

// Builders for the rows.
namespace item_effect {
using D = DoorControl;
using E = ItemEffect;

inline E show(engine::SceneObject* D::*o) {
    return effect::SetActive{o, true};
}
inline E show(engine::Animator* D::*a) {
    return effect::SetActive{a, true};
}
inline E hide(engine::SceneObject* D::*o) {
    return effect::SetActive{o, false};
}
inline E hide(engine::Animator* D::*a) {
    return effect::SetActive{a, false};
}
inline E show_if(engine::SceneObject* D::*o, const char* key) {
    return effect::ShowIf{o, key};
}
inline E enable(engine::Animator* D::*a) {
    return effect::Enable{a};
}
inline E set_flag(engine::Animator* D::*a, const char* name, bool on) {
    return effect::AnimatorFlag{a, name, on};
}
inline E raise(bool* f) {
    return effect::SetFlag{f, true};
}
inline E clear(bool* f) {
    return effect::SetFlag{f, false};
}
inline E mark(bool D::*own) {
    return effect::Mark{own};
}
inline E hint(const char* line) {
    return effect::Hint{line};
}
inline E log_line(const char* line) {
    return effect::Log{line};
}
inline E play(engine::AudioSource* D::*s) {
    return effect::Play{s};
}
inline E later(const char* operation, double seconds) {
    return effect::Later{operation, seconds};
}
inline E button(bool on) {
    return effect::Button{on};
}
} // namespace item_effect

} // namespace game
