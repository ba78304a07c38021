/*
 * Plays the scene as one routine on a fixed timeline. The trap appears in her hand after 2 s, the
 * animator flag and the cry follow 1 s later, and after 5 s more, 8 s from start(), the level is
 * marked complete and "level_end" is loaded.
 */
#include "game/teacher/l1_charSit.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "game/level/level_handeling.h"
#include "game/teacher/WalkerBinding.h"

namespace game {

void l1_charSit::bind(engine::ClassBuilder<l1_charSit>& c) {
    c.field("player", &l1_charSit::player).optional = true;
    WalkerBinding::fields(c, "trapinHand", &l1_charSit::trapinHand, "pos", &l1_charSit::pos,
                          "cry_sound", &l1_charSit::cry_sound, "isTrap", &l1_charSit::isTrap);
}

void l1_charSit::start() {
    isTrap = false;
    start_routine(MousetRap());
}

engine::Routine l1_charSit::MousetRap() {
    co_await engine::wait(2);
    isTrap = true;
    trapinHand->set_active(true);
    co_await engine::wait(1);
    // The animator is optional: without one the cry and the win still follow.
    if (auto* anim = object().get<engine::Animator>()) anim->set_bool("is_trap", true);
    cry_sound->play();
    co_await engine::wait(5);
    n_level_handeling::level_handeling::is_complete = true;
    engine().load_scene("level_end");
}

} // namespace game
