// The item-step chain as rows: what a press of the action button does when it reaches a
// step, and what each delayed completion does, as lists of plain effects read by
// DoorControl's one interpreter (DoorControlSteps.cpp). Each mode's rows live in its own file.
#pragma once

#include "game/interaction/DoorControl.h"

#include <span>
#include <vector>

namespace game {

// One plain effect; which members are used depends on its kind.
struct ItemEffect {
    enum class Kind {
        show,          // show `object`, or the object carrying `animator`
        hide,          // hide them
        show_if,       // show `object` when the profile key `text` is 1
        enable,        // enable `animator`: its one-shot animation plays
        animator_flag, // set the animator flag `text` of `animator` to `on`
        raise,         // raise the class-level flag `flag`
        clear,         // clear it
        mark,          // raise the controller's own flag `own`
        hint,          // type the hint line `text`
        log,           // write `text` to the log
        play,          // play `sound`
        later,         // schedule the operation `text` after `seconds`
        button,        // switch the action button on or off (`on`)
    };
    Kind kind;
    engine::SceneObject* DoorControl::*object = nullptr;
    engine::Animator* DoorControl::*animator = nullptr;
    engine::AudioSource* DoorControl::*sound = nullptr;
    bool* flag = nullptr;
    bool DoorControl::*own = nullptr;
    const char* text = nullptr;
    double seconds = 0;
    bool on = false;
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
using K = ItemEffect::Kind;

inline E show(engine::SceneObject* D::*o) {
    return {.kind = K::show, .object = o};
}
inline E show(engine::Animator* D::*a) {
    return {.kind = K::show, .animator = a};
}
inline E hide(engine::SceneObject* D::*o) {
    return {.kind = K::hide, .object = o};
}
inline E hide(engine::Animator* D::*a) {
    return {.kind = K::hide, .animator = a};
}
inline E show_if(engine::SceneObject* D::*o, const char* key) {
    return {.kind = K::show_if, .object = o, .text = key};
}
inline E enable(engine::Animator* D::*a) {
    return {.kind = K::enable, .animator = a};
}
inline E set_flag(engine::Animator* D::*a, const char* name, bool on) {
    return {.kind = K::animator_flag, .animator = a, .text = name, .on = on};
}
inline E raise(bool* f) {
    return {.kind = K::raise, .flag = f};
}
inline E clear(bool* f) {
    return {.kind = K::clear, .flag = f};
}
inline E mark(bool D::*own) {
    return {.kind = K::mark, .own = own};
}
inline E hint(const char* line) {
    return {.kind = K::hint, .text = line};
}
inline E log_line(const char* line) {
    return {.kind = K::log, .text = line};
}
inline E play(engine::AudioSource* D::*s) {
    return {.kind = K::play, .sound = s};
}
inline E later(const char* operation, double seconds) {
    return {.kind = K::later, .text = operation, .seconds = seconds};
}
inline E button(bool on) {
    return {.kind = K::button, .on = on};
}
} // namespace item_effect

} // namespace game
