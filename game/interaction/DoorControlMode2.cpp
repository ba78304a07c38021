// The item steps of mode 2: the hammer and the lock, the dress, the chilli, the oil.
#include "game/interaction/DoorControl.h"

#include "engine/core/SceneObject.h"
#include "game/interaction/camera_raycast.h"
#include "game/level/Player.h"

namespace game {

namespace {
using R = camera_raycast;
constexpr double kPick = 1.0, kPour = 3.0, kLockGone = 1.0;
} // namespace

bool DoorControl::mode2_step() {
    if (R::is_M2hammer_detect) {
        log("Hammer Pick");
        M2hammer_on_ground->set_enabled(true);
        invoke("M2StopAnimHammer", kPick);
    } else if (R::is_M2dress_detect && is_M2hammer_pick) {
        log("Hammer Pick");
        dress_anim->set_enabled(true);
        invoke("M2StopDressAnim", kPick);
    } else if (R::is_M2chilli_detect) {
        M2Chillibottle->set_enabled(true);
        invoke("M2StopAnimchilli", kPick);
    } else if (R::is_M2pizza_detect && is_M2chilli_pick) {
        chili_in_hand->set_active(false);
        M2_mixchiliBottle->set_active(true);
        invoke("M2StopAnimchilli2", kPour);
    } else if (R::is_M2oilBottle_detect) {
        M2oilbottle->set_enabled(true);
        invoke("M2StopAnimoilBottle", kPick);
    } else if (R::is_M2oilPlace_detect && is_M2oilBottle_pick) {
        M2_dropoilbottle->set_active(true);
        oilbottle_in_hand->set_active(false);
        invoke("M2StopAnimoilBottle2", kPour);
    } else {
        return false;
    }
    return true;
}

void DoorControl::M2StopAnimHammer() {
    doorLockAud->play();
    M2hammer_on_ground->object().set_active(false);
    hammer_in_hand->set_active(true);
    is_M2hammer_pick = true;
    R::is_M2hammer_detect = false;
    hint("Break Lock of Main Door  And Find Mam Dress");
    itemPick->play();
}

void DoorControl::M2LockBreak() {
    anim_hand->set_bool("is_attack", false);
    doorLock->set_enabled(true);
    hammer_in_hand->set_active(false);
    hint("Find Out Mam Dress From First Floar");
    invoke("HideDoorLock", kLockGone);
}

void DoorControl::HideDoorLock() {
    show_btn_img(true);
    doorLock->object().set_active(false);
}

void DoorControl::M2StopDressAnim() {
    dress->set_active(false);
    Player::is_dressPicked = true;
    hint("Run Away From Teacher House");
    itemPick->play();
}

void DoorControl::M2StopAnimchilli() {
    M2Chillibottle->object().set_active(false);
    chili_in_hand->set_active(true);
    is_M2chilli_pick = true;
    R::is_M2chilli_detect = false;
    hint("Find Pizza From Top And Mix Chilli On Pizza");
    itemPick->play();
}

void DoorControl::M2StopAnimchilli2() {
    M2_mixchiliBottle->set_active(false);
    Player::is_chilliMixed = true;
    hint("Run Away From Teacher House");
    itemPick->play();
}

void DoorControl::M2StopAnimoilBottle() {
    M2oilbottle->object().set_active(false);
    oilbottle_in_hand->set_active(true);
    is_M2oilBottle_pick = true;
    R::is_M2oilBottle_detect = false;
    hint("Read at Mam Room And Drop Oil Near Door");
    itemPick->play();
}

void DoorControl::M2StopAnimoilBottle2() {
    M2l3_particle->set_active(false);
    M2_dropoilbottle->set_active(false);
    Player::is_oilDroped = true;
    hint("Run Away From Here As Soon As Possible");
    itemPick->play();
}

} // namespace game
