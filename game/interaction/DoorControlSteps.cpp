// The one interpreter of the item-step rows: the chain a press runs, and the effects of
// steps and completions.
#include "game/interaction/ItemStep.h"

#include "engine/Engine.h"
#include "game/level/level_handeling.h"

namespace game {

std::span<const ItemQuests* const> DoorControl::item_quests() {
    // Static, since the returned span points into it.
    static const ItemQuests* const chain[] = {&mode1_quests(), &mode2_quests(), &mode3_quests()};
    return chain;
}

// Runs the first row that applies and stops there, so one press starts at most one step; false
// tells the caller that none applied.
bool DoorControl::item_step() {
    for (const ItemQuests* quests : item_quests()) {
        for (const ItemStep& s : quests->steps) {
            // A null needs or unless sets no condition and is tested before it is followed. Facing
            // the pizza without the chilli, step 10 has detect raised but needs clear, so the
            // search moves on.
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
    using K = ItemEffect::Kind;
    for (const ItemEffect& e : effects) {
        switch (e.kind) {
        case K::show:
        case K::hide: {
            // The builders set either object or animator, so a null object means the target is the
            // one carrying the animator.
            SceneObject& o = e.object ? *(this->*e.object) : (this->*e.animator)->object();
            o.set_active(e.kind == K::show);
            break;
        }
        case K::show_if:
            // This kind can only show: with any other stored value the object stays as it was.
            if (engine().profile().get_int(e.text) == 1) (this->*e.object)->set_active(true);
            break;
        case K::enable:
            (this->*e.animator)->set_enabled(true);
            break;
        case K::animator_flag:
            (this->*e.animator)->set_bool(e.text, e.on);
            break;
        case K::raise:
        case K::clear:
            *e.flag = e.kind == K::raise;
            break;
        case K::mark:
            this->*e.own = true;
            break;
        case K::hint:
            hint(e.text);
            break;
        case K::log:
            log(e.text);
            break;
        case K::play:
            (this->*e.sound)->play();
            break;
        case K::later:
            invoke(e.text, e.seconds);
            break;
        case K::button:
            show_btn_img(e.on);
            break;
        }
    }
}

} // namespace game
