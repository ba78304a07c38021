// The one interpreter of the item-step rows: the chain a press runs, and the effects of
// steps and completions.
#include "game/interaction/ItemStep.h"

#include "engine/Engine.h"
#include "game/level/level_handeling.h"

namespace game {

namespace {
// Merges the call operators of several lambdas into one visitor, so std::visit picks the lambda by
// the alternative held. An alternative that no lambda accepts is a compile error, so a new effect
// type needs its own lambda in run().
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;
using D = DoorControl;
} // namespace

// Chain order decides priority in item_step(): a row of an earlier mode is tried before those of a
// later one.
std::span<const ItemQuests* const> DoorControl::item_quests() {
    static const ItemQuests* const chain[] = {&mode1_quests(), &mode2_quests(), &mode3_quests()};
    return chain;
}

// Runs at most one step per call: the first row that matches wins, even if the flags of later rows
// are raised too. Returns false, with nothing run, when no row matches.
bool DoorControl::item_step() {
    for (const ItemQuests* quests : item_quests()) {
        for (const ItemStep& s : quests->steps) {
            // `detect` is read without a null test, so each row must set it; a null `needs` or
            // `unless` means no such condition.
            if (!*s.detect || (s.needs && !*s.needs) || (s.unless && this->*s.unless)) continue;
            run(s.effects);
            if (s.button_off) show_btn_img(false);
            invoke(s.completion, s.delay);
            return true;
        }
    }
    return false;
}

void DoorControl::run(std::span<const ItemEffect> effects) {
    const Overloaded apply{
        [&](const effect::SetActive& a) {
            // An animator target switches the whole object that carries it, not just the animator.
            SceneObject& o =
                std::visit(Overloaded{[&](SceneObject* D::*object) -> SceneObject& {
                                          return *(this->*object);
                                      },
                                      [&](engine::Animator* D::*animator) -> SceneObject& {
                                          return (this->*animator)->object();
                                      }},
                           a.target);
            o.set_active(a.on);
        },
        [&](const effect::ShowIf& a) {
            // A value other than 1 leaves the object as it is; it does not hide it.
            if (engine().profile().get_int(a.key) == 1) (this->*a.object)->set_active(true);
        },
        [&](const effect::Enable& a) { (this->*a.animator)->set_enabled(true); },
        [&](const effect::AnimatorFlag& a) { (this->*a.animator)->set_bool(a.name, a.on); },
        [&](const effect::SetFlag& a) { *a.flag = a.on; },
        [&](const effect::Mark& a) { this->*a.own = true; },
        [&](const effect::Hint& a) { hint(a.line); },
        [&](const effect::Log& a) { log(a.line); },
        [&](const effect::Play& a) { (this->*a.sound)->play(); },
        [&](const effect::Later& a) { invoke(a.operation, a.seconds); },
        [&](const effect::Button& a) { show_btn_img(a.on); },
    };
    // List order matters: hiding an object and then showing it leaves it shown.
    for (const ItemEffect& e : effects)
        std::visit(apply, e);
}

} // namespace game
