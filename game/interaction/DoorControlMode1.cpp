// The item steps of mode 1: the mouse trap, the salt, the hammer and the television.
#include "game/interaction/DoorControl.h"

#include "engine/Engine.h"
#include "game/interaction/camera_raycast.h"
#include "game/level/Player.h"

namespace game {

namespace {
using R = camera_raycast;
constexpr double kPick = 1.0, kPour = 3.0, kStrike = 0.5;
constexpr const char* kRunAway = "Run Away From Teacher House";
} // namespace

bool DoorControl::mode1_step() {
    if (R::is_mousetrap_detect) {
        mouse_trap->set_enabled(true);
        invoke("StopAnim", kPick);
    } else if (R::is_newspaper_detect && is_mouse_trap_pick) {
        mouse_trap_in_hand->set_active(false);
        news_paper->set_enabled(true);
        invoke("StopAnimNewsPaper", kPick);
    } else if (R::is_saltShaker_detect) {
        saltTrah->set_enabled(true);
        invoke("StopAnimSalt", kPick);
    } else if (R::is_bowl_detect && is_salt_trash_pick) {
        salt_drop_in_bowl->set_active(true);
        salt_trap_in_hand->set_active(false);
        invoke("StopAnimSalt2", kPour);
    } else if (R::is_hammer_detect) {
        log("Hammer Pick");
        hammer_on_ground->set_enabled(true);
        invoke("StopAnimHammer", kPick);
    } else if (R::is_tele_detect && is_hammer_pick && !is_break) {
        log("Tele Detect");
        is_break = true;
        simple_screen->set_active(false);
        break_screen->set_active(true);
        anim_hand->set_bool("is_attack", true);
        invoke("StopAnimTV", kStrike);
    } else {
        return false;
    }
    return true;
}

void DoorControl::StopAnim() {
    mouse_trap->object().set_active(false);
    is_mouse_trap_pick = true;
    R::is_mousetrap_detect = false;
    mouse_trap_in_hand->set_active(true);
    hint("Place Mose Trap on Madam Table In The Room");
    l1_Star1->set_active(false);
    if (engine().profile().get_int("Level1Skp") == 1) l1_Star2->set_active(true);
    itemPick->play();
}

void DoorControl::StopAnimNewsPaper() {
    R::is_newspaper_detect = false;
    Player::is_ratTrap_placed = true;
    hint(kRunAway);
    l1_Star2->set_active(false);
    itemPick->play();
}

void DoorControl::StopAnimSalt() {
    saltTrah->object().set_active(false);
    is_salt_trash_pick = true;
    R::is_saltShaker_detect = false;
    salt_trap_in_hand->set_active(true);
    hint("Place Salt in Bowl in Room At First Floar");
    itemPick->play();
}

void DoorControl::StopAnimSalt2() {
    salt_drop_in_bowl->set_active(false);
    Player::is_saltMixed = true;
    hint(kRunAway);
    itemPick->play();
}

void DoorControl::StopAnimHammer() {
    hammer_on_ground->object().set_active(false);
    hammer_in_hand->set_active(true);
    is_hammer_pick = true;
    hint("Break Madam Tv With Hammer");
    itemPick->play();
}

void DoorControl::StopAnimTV() {
    Player::is_tvBreak = true;
    anim_hand->set_bool("is_attack", false);
    hammer_in_hand->set_active(false);
    hint(kRunAway);
    mirroBreak->play();
}

} // namespace game
